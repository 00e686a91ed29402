/*
 * Plays tween sequences frame by frame and checks both the animated values and the frame in which
 * each callback fires. Callbacks made by Note write to a shared log as "name@frame", so one
 * comparison covers order and timing together. A step advances time by 0.02 s, which turns
 * durations into frame numbers: 0.2 s is 10 frames. The tests go from placing steps on the
 * timeline through delay, restart and loops to killing, completing and losing a target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/Swatch.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class Sequences : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    panel = GameObject::Create("Panel");
    // Frames are counted from here, so the numbers in the log do not depend on what ran before.
    startFrame = Time::frameCount();
  }
  RectTransform& rt() { return panel->transform(); }
  // Notes what happened and in which frame of the test.
  std::function<void()> Note(std::string what) {
    // The frame is read when the callback fires, not when it is made. The lambda holds this, so it
    // must not run after the fixture is gone.
    return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount() - startFrame)); };
  }

  GameObject* panel = nullptr;
  int startFrame = 0;
  std::vector<std::string> log;
};

// A and B start together at 0, the interval runs from 0.2 to 0.3 s, the callback sits at 0.3 and C
// ends at 0.5 s, frame 25. D is placed at 0.05 s and ends at 0.15 s, which is 7.5 frames, so it is
// reported in frame 8. Inserting it does not move the steps around it.
TEST_F(Sequences, AppendJoinInsertIntervalAndCallbackKeepTheirPlaces) {
  Sequence::Create()
      .Append(DOScale(rt(), 2.f, 0.2f).SetEase(Ease::Linear).OnComplete(Note("A")))
      .Join(DOAnchorPosX(rt(), 10.f, 0.1f).OnComplete(Note("B")))
      .AppendInterval(0.1f)
      .AppendCallback(Note("callback"))
      .Append(DOScale(rt(), 0.5f, 0.2f).SetEase(Ease::Linear).OnComplete(Note("C")))
      .Insert(0.05f, DOAnchorPosY(rt(), 10.f, 0.1f).OnComplete(Note("D")))
      .OnComplete(Note("sequence"));
  Step(12);
  EXPECT_EQ(rt().localScale.x, 2.f) << "the interval holds the first scale";
  // Frame 20 is 0.4 s, halfway through the second scale, so the value is midway from 2 to 0.5.
  Step(8);
  EXPECT_NEAR(rt().localScale.x, 1.25f, 1e-4f) << "the second scale starts where the first ended";
  Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"B@5", "D@8", "A@10", "callback@15", "C@25", "sequence@25"}));
  EXPECT_EQ(rt().localScale, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rt().anchoredPosition, (Vector2{10.f, 10.f}));
}

TEST_F(Sequences, DelayDefersTheWholeTimeline) {
  Sequence sequence =
      Sequence::Create().AppendCallback(Note("first")).Append(DOAnchorPosX(rt(), 10.f, 0.1f)).SetDelay(0.2f);
  // Set through the kept handle after the chain has ended, and still reaches the running sequence.
  sequence.OnComplete(Note("done"));
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"first@10", "done@15"}));
}

TEST_F(Sequences, KeptSequenceReplaysFromTheStartOnRestart) {
  Sequence sequence = Sequence::Create()
                          .Append(DOAnchorPosX(rt(), 100.f, 0.2f).SetEase(Ease::Linear))
                          .AppendCallback(Note("half"))
                          .Append(DOAnchorPosX(rt(), 30.f, 0.2f).SetEase(Ease::Linear))
                          .Join(DOScale(rt(), 2.f, 0.2f).SetEase(Ease::Linear))
                          .SetAutoKill(false)
                          .OnComplete(Note("done"));
  Step(20);
  EXPECT_EQ(rt().anchoredPosition.x, 30.f);
  EXPECT_TRUE(sequence.IsComplete());
  // With auto-kill off, a finished sequence stays active, which is what makes the Restart below
  // possible.
  EXPECT_TRUE(sequence.IsActive());
  sequence.Restart();
  EXPECT_EQ(rt().anchoredPosition.x, 0.f) << "the first move's start wins over the second's";
  EXPECT_EQ(rt().localScale, Vector2::one());
  Step(5);
  EXPECT_NEAR(rt().anchoredPosition.x, 50.f, 1e-3f);
  EXPECT_EQ(rt().localScale, Vector2::one()) << "the scale waits for its turn again";
  // 0.3 s into the replay, the second move is halfway from 100 to 30 and the scale halfway from 1
  // to 2.
  Step(10);
  EXPECT_NEAR(rt().anchoredPosition.x, 65.f, 1e-3f);
  EXPECT_NEAR(rt().localScale.x, 1.5f, 1e-4f);
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"half@10", "done@20", "half@30", "done@40"}));
  EXPECT_EQ(rt().anchoredPosition.x, 30.f);
  EXPECT_EQ(rt().localScale, (Vector2{2.f, 2.f}));
}

TEST_F(Sequences, RestartLoopsRewindEveryStepAndRefireCallbacks) {
  Sequence::Create()
      .AppendCallback(Note("top"))
      .Append(DOAnchorPosX(rt(), 100.f, 0.2f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnComplete(Note("done"));
  // Frame 15 is 0.1 s into the second loop. The value of 50 shows that the move was rewound to 0
  // and did not carry on from 100.
  Step(15);
  EXPECT_NEAR(rt().anchoredPosition.x, 50.f, 1e-3f);
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"top@1", "top@10", "done@20"}));
  EXPECT_EQ(rt().anchoredPosition.x, 100.f);
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
  Sequence sequence = Sequence::Create()
                          .Append(DOAnchorPosX(rt(), 100.f, 0.15f).SetEase(Ease::Linear))
                          .Append(DOAnchorPosX(rt(), 30.f, 0.2f).SetEase(Ease::Linear))
                          .SetLoops(2, LoopType::Yoyo);
  // 0.34 s is 0.19 s into the second move: 100 - 70 * 0.95 = 33.5.
  Step(17);
  EXPECT_NEAR(rt().anchoredPosition.x, 33.5f, 1e-3f);
  // On the way back, the frame that crosses from the later move into the earlier one must end on
  // the earlier move's value.
  Step(11);
  // Frame 28 is 0.56 s. The timeline turns at 0.35 s, so playback has come back 0.21 s to position
  // 0.14. One frame earlier it was at 0.16, still inside the later move.
  EXPECT_NEAR(rt().anchoredPosition.x, 100.f * 0.14f / 0.15f, 1e-3f);
  Step(7);
  EXPECT_EQ(rt().anchoredPosition.x, 0.f);
  EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(Sequences, KillStopsWithoutCallbacksAndCompleteRunsTheRest) {
  Sequence killed = Sequence::Create().AppendInterval(0.1f).AppendCallback(Note("killed callback")).OnComplete(Note("killed done"));
  Sequence completed = Sequence::Create()
                           .Append(DOAnchorPosX(rt(), 100.f, 1.f))
                           .AppendCallback(Note("completed callback"))
                           .OnComplete(Note("completed done"));
  Step(2);
  killed.Kill();
  // Jumps to the end and runs the remaining callbacks within this call, which is why both are
  // logged in frame 2 and not in the next one.
  completed.Complete();
  EXPECT_EQ(rt().anchoredPosition.x, 100.f);
  Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"completed callback@2", "completed done@2"}));
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(completed.IsActive());
}

TEST_F(Sequences, DiesWhenATweenedTargetIsDestroyed) {
  GameObject* popup = GameObject::Create("Popup");
  auto* swatch = popup->AddComponent<test::Swatch>();
  Sequence sequence = Sequence::Create()
                          .Append(DOScale(popup->transform(), 2.f, 0.2f))
                          .Append(DOFade(*swatch, 0.f, 0.2f))
                          .AppendCallback(Note("after the popup"))
                          .OnComplete(Note("done"));
  Step(3);
  // The scale is still running at this point and the fade has not begun. The 30 frames that follow
  // outlast the 0.4 s timeline, so an empty log means the callbacks were dropped and not merely
  // late.
  Destroy(popup);
  Step(30);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, ChildrenAreDrivenByTheSequenceAlone) {
  Tween child = DOAnchorPosX(rt(), 100.f, 0.2f).SetEase(Ease::Linear);
  Sequence sequence = Sequence::Create().Append(child).AppendInterval(0.2f);
  Step(5);
  // Once appended, the child no longer obeys its own handle: Kill does not stop it and Complete
  // does not jump to 100. It stays at 50, half of its 0.2 s, and then reaches 100 on the
  // sequence's schedule.
  child.Kill();
  child.Complete();
  EXPECT_NEAR(rt().anchoredPosition.x, 50.f, 1e-3f);
  Step(5);
  EXPECT_EQ(rt().anchoredPosition.x, 100.f);
  EXPECT_TRUE(sequence.IsPlaying());
}

}  // namespace
}  // namespace engine
