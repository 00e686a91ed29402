/*
 * Tests the flight of reward icons from a point on the screen to the jewel counter. PlayEffect
 * puts icons on the effect canvas, each eases to its target, and on arrival it is parked in the
 * object pool for the next flight. Jewel flights add a timed sequence around this: the counter
 * holds its old total, icons and sound come after a delay, the total steps up on arrival, and the
 * callback follows once things have settled. Other rewards skip that sequence and call back at
 * once. Jewels must be credited before their flight starts, because the flight only changes what
 * the counter shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/ArtPaths.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/JewelCurrencyText.h"
#include "frame/ObjectGenerator.h"
#include "frame/UIManager.h"
#include "game/common/EffectIconTemplate.h"
#include "game/common/EffectManager.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

// In viewport units, where 0 to 1 spans the screen on each axis; the scaler turns them into canvas
// positions.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr int kStartJewel = 1000;
// Must match the frame time the fixture steps with, as every wait and easing step below is worked
// out from it.
constexpr int kFramesPerSecond = 50;

class RewardFlight : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    testing::RegisterClips({EffectManager::kJewelGetSound});
    player = PlayerDataManager::Instance();
    ui = UIManager::Instance();
    effects = EffectManager::Instance();
    // Gains the difference, so the balance is 1000 whatever a new player starts with: from 300 it
    // would gain 700.
    player->GainJewel(kStartJewel - player->GetOwnJewel());
  }

  // Credits the jewels first, as every caller does, then flies them to the counter.
  void FlyJewels(int amount, int* landed = nullptr) {
    player->GainJewel(amount);
    effects->PlayEffect(RewardType::Jewel, EffectType::Spread_Move, amount, kCentre, ui->GetJewelViewportPos(),
                        [landed] {
                          // The pointer is kept until the flight ends, so the caller's count must
                          // outlive it; null means nobody is counting.
                          if (landed) ++*landed;
                        });
  }

  // Reads the text on screen, not the balance, since the two differ during a flight. It relies on
  // plain digits: stoi would read "1,000" as 1.
  int Counter() const { return std::stoi(JewelCurrencyText::Instance()->textJewel->text); }

  std::vector<GameObject*> FlyingIcons() const {
    std::vector<GameObject*> icons;
    for (size_t i = 0; i < effects->effectCanvas->gameObject().childCount(); ++i) {
      GameObject* child = effects->effectCanvas->gameObject().GetChild(i);
      // Parked icons are inactive, and the canvas may hold other children, so both the state and
      // the name are checked.
      if (child->activeSelf() && child->name() == EffectIconTemplate::kName) icons.push_back(child);
    }
    return icons;
  }

  int PooledIcons() const {
    const auto& parked = ObjectGenerator::Instance()->unActiveObjectList;
    const auto it = parked.find(EffectIconTemplate::kName);
    // The pool has no entry under this name until an icon has been parked, which counts as zero.
    return it == parked.end() ? 0 : it->second.Count();
  }

  int JewelSounds() {
    return static_cast<int>(std::count_if(sounds().begin(), sounds().end(), [](const engine::RecordedSound& s) {
      return s.clip == EffectManager::kJewelGetSound;
    }));
  }

  // The added half rounds to the nearest frame; otherwise a product such as 9.9999 would be cut to
  // 9 frames and the wait would end early.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

  PlayerDataManager* player = nullptr;
  UIManager* ui = nullptr;
  EffectManager* effects = nullptr;
};

TEST_F(RewardFlight, ALargeJewelRewardFliesAtMostAHundredIconsAndTheCounterStepsToTheFullTotalOnArrival) {
  int landed = 0;
  FlyJewels(250, &landed);
  EXPECT_EQ(Counter(), kStartJewel) << "the counter shows the total before the reward";
  // The flight counts as under way from the call itself, before any icon or sound appears.
  EXPECT_EQ(effects->jewelEffectCount, 1);
  EXPECT_TRUE(FlyingIcons().empty());
  EXPECT_EQ(JewelSounds(), 0);

  StepSeconds(EffectManager::kSpawnDelay);
  // 250 jewels are shown by 100 icons, yet the counter later rises by the full 250.
  EXPECT_EQ(FlyingIcons().size(), 100u);
  EXPECT_EQ(JewelSounds(), 1);
  EXPECT_TRUE(ui->jewelCurrencyCamera->gameObject().activeSelf());
  EXPECT_EQ(ui->jewelCurrencyCamera->sortingOrder, UIManager::kOverPopupDepth);
  EXPECT_GT(effects->effectCanvas->effectiveSortingOrder(), UIManager::kOverPopupDepth) << "icons fly over the counter";
  for (GameObject* icon : FlyingIcons()) EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, engine::Resources::LoadSprite(ArtPaths::kJewel));

  ui->SetJewelCurrencyLayer(false, true);
  EXPECT_EQ(ui->jewelCurrencyCamera->sortingOrder, UIManager::kOverPopupDepth) << "layer calls wait for the flight";

  // Stops five frames short of the arrival and then steps those five, which pins the moment the
  // total changes.
  StepSeconds(EffectManager::kArrivalDelay - 0.1f);
  EXPECT_EQ(Counter(), kStartJewel);
  StepSeconds(0.1f);
  EXPECT_EQ(Counter(), kStartJewel + 250);
  // Arrival updates the counter, but the caller is told only after the settle delay.
  EXPECT_EQ(landed, 0);

  StepSeconds(EffectManager::kSettleDelay);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(effects->jewelEffectCount, 0);
  EXPECT_EQ(Counter(), kStartJewel + 250);
  EXPECT_TRUE(StepUntil([&] { return FlyingIcons().empty(); }, 5 * kFramesPerSecond));
  EXPECT_EQ(PooledIcons(), 100);
  EXPECT_EQ(JewelSounds(), 1);
}

TEST_F(RewardFlight, OverlappingJewelFlightsShowTheTotalBeforeTheFirstThenEachFlightsOwnTotal) {
  int landed = 0;
  FlyJewels(100, &landed);
  StepSeconds(0.2f);
  FlyJewels(50, &landed);
  EXPECT_EQ(effects->jewelEffectCount, 2);

  // Records each change of the counter and not each frame, so a total shown too early or out of
  // order would add an entry.
  std::vector<int> shown{Counter()};
  while (landed < 2 && shown.size() < 1000) {
    Step();
    if (Counter() != shown.back()) shown.push_back(Counter());
  }
  // All 150 jewels are credited before the first flight lands, yet its arrival shows 1100 and not
  // 1150.
  EXPECT_EQ(shown, (std::vector<int>{kStartJewel, kStartJewel + 100, kStartJewel + 150}));
  EXPECT_EQ(effects->jewelEffectCount, 0);
  EXPECT_EQ(JewelSounds(), 2);

  // A gain while a flight is on its way leaves the counter to the flight.
  FlyJewels(10);
  player->GainJewel(5);
  // The balance is now 1165, but neither the flight's 10 nor the separate 5 may show yet.
  EXPECT_EQ(Counter(), kStartJewel + 150);
}

TEST_F(RewardFlight, OtherRewardsCallBackAtOnceAndLeaveTheJewelCounterAlone) {
  for (RewardType type : {RewardType::TilePiece, RewardType::TileCustomItem, RewardType::SongUnlockCount}) {
    SCOPED_TRACE(static_cast<int>(type));
    int called = 0;
    effects->PlayEffect(type, EffectType::Spread_Move, 3, kCentre, ui->GetJewelViewportPos(), [&] { ++called; });
    // Checked without stepping a frame: the callback has to run inside PlayEffect, and the icons
    // are out by then too.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(effects->jewelEffectCount, 0);
    const std::vector<GameObject*> icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 3u);
    for (GameObject* icon : icons) {
      EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, EffectIconTemplate::Picture());
    }
    for (int frame = 0; frame < 5 * kFramesPerSecond && !FlyingIcons().empty(); ++frame) {
      Step();
      // Checked on every frame, so even a brief change of the counter during the flight would be
      // caught.
      ASSERT_EQ(Counter(), kStartJewel);
    }
    EXPECT_TRUE(FlyingIcons().empty());
  }
  EXPECT_EQ(JewelSounds(), 0);
  EXPECT_FALSE(ui->jewelCurrencyCamera->gameObject().activeSelf());
}

TEST_F(RewardFlight, NoRewardStillCallsBack) {
  int called = 0;
  effects->PlayEffect(RewardType::TilePiece, EffectType::Spread_Move, 0, kCentre, kCentre, [&] { ++called; });
  effects->PlayEffect(RewardType::TilePiece, EffectType::Spread_Move, 1, kCentre, kCentre, nullptr);
  EXPECT_EQ(called, 1);
  // The single icon belongs to the second call, which also shows that a missing callback is
  // accepted.
  EXPECT_EQ(FlyingIcons().size(), 1u);
}

TEST_F(RewardFlight, IconsComeBackToThePoolAndRepeatedFlightsReuseThem) {
  // Holds distinct icons across the three jewel flights: with no reuse it would end at 300 instead
  // of 100.
  std::set<GameObject*> made;
  for (int flight = 0; flight < 3; ++flight) {
    SCOPED_TRACE(flight);
    int landed = 0;
    // A sparkle flight in between: reused icons must still show the jewel on a jewel flight.
    effects->PlayEffect(RewardType::TilePiece, EffectType::Spread_Move, 100, kCentre, kCentre, nullptr);
    // The sparkle icons must all be parked before the jewels fly, or the jewel flight could not
    // reuse them.
    ASSERT_TRUE(StepUntil([&] { return FlyingIcons().empty(); }, 5 * kFramesPerSecond));
    FlyJewels(120, &landed);
    StepSeconds(EffectManager::kSpawnDelay);
    for (GameObject* icon : FlyingIcons()) {
      made.insert(icon);
      EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, engine::Resources::LoadSprite(ArtPaths::kJewel));
    }
    ASSERT_TRUE(StepUntil([&] { return landed == 1 && FlyingIcons().empty(); }, 10 * kFramesPerSecond));
    EXPECT_EQ(PooledIcons(), 100);
  }
  EXPECT_EQ(made.size(), 100u) << "every flight flew the same hundred icons";
}

// One icon, followed frame by frame: out to a point 0.05 to 0.1 viewport units from the start,
// easing by frame time × 5 of the remaining way until within 10 units of it, then by frame time × 3
// towards the counter until within 1 unit, then parked in the pool.
TEST_F(RewardFlight, AnIconSpreadsOutThenEasesIntoTheCounter) {
  const Vector2 start{0.5f, 0.4f};
  const Vector2 end = ui->GetJewelViewportPos();
  DynamicCanvasScaler* scaler = effects->effectCanvasScaler;
  const Vector2 startPos = scaler->ViewPortToCansvasPos(start);
  const Vector2 endPos = scaler->ViewPortToCansvasPos(end);
  // The far corner in canvas units, used as the canvas size to turn a canvas position back into
  // viewport units.
  const Vector2 canvas = scaler->ViewPortToCansvasPos({1.f, 1.f});
  constexpr float dt = 1.f / kFramesPerSecond;
  Step();  // so the first step has a frame time
  // The spread point differs from flight to flight and is not known beforehand, so several flights
  // are followed.
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    effects->PlayEffect(RewardType::TilePiece, EffectType::Spread_Move, 1, start, end, nullptr);
    ASSERT_EQ(FlyingIcons().size(), 1u);
    GameObject* icon = FlyingIcons().front();

    // The first step is taken at once: a tenth of the way to the spread point.
    const Vector2 firstStep = icon->transform().anchoredPosition;
    // Undoes the first easing step to find the hidden spread point. With dt × 5 = 0.1, an icon
    // that moved from 100 to 103 is heading for 130.
    const Vector2 spread = startPos + (firstStep - startPos) / (dt * 5.f);
    const Vector2 spreadViewport{spread.x / canvas.x - start.x, spread.y / canvas.y - start.y};
    // The tolerance is needed because dividing by 0.1 makes any rounding error in the icon's
    // position ten times larger.
    EXPECT_GE(spreadViewport.Length(), EffectManager::kSpreadMin - 1e-3f);
    EXPECT_LE(spreadViewport.Length(), EffectManager::kSpreadMax + 1e-3f);

    Vector2 expected = firstStep;
    bool outward = true;
    for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame) {
      // Judged from where the last frame left the icon, so the frame that notices it is near the
      // spread point already eases towards the counter. It never turns outward again.
      if (outward && (expected - spread).Length() <= 10.f) outward = false;
      // On the arrival frame the icon is parked without another move, so the expected position
      // stays as it was.
      const bool arrives = !outward && (expected - endPos).Length() <= 1.f;
      // Covers a tenth of the remaining way outward and 0.06 of it inward: 200 units from the
      // counter become 188 after one frame.
      if (!arrives) expected = Vector2::Lerp(expected, outward ? spread : endPos, dt * (outward ? 5.f : 3.f));
      Step();
      if (arrives) break;
      ASSERT_TRUE(icon->activeSelf()) << "parked early, frame " << frame;
      ASSERT_NEAR(icon->transform().anchoredPosition.x, expected.x, 0.05f) << "frame " << frame;
      ASSERT_NEAR(icon->transform().anchoredPosition.y, expected.y, 0.05f) << "frame " << frame;
    }
    // Also fails when the loop ran out of frames without an arrival.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_LE((icon->transform().anchoredPosition - endPos).Length(), 1.f) << "parked only on arrival";
    EXPECT_FALSE(outward);
  }
}

TEST_F(RewardFlight, AStraightMoveSkipsTheBurst) {
  const Vector2 start{0.3f, 0.3f};
  const Vector2 end = ui->GetJewelViewportPos();
  const Vector2 startPos = effects->effectCanvasScaler->ViewPortToCansvasPos(start);
  const Vector2 endPos = effects->effectCanvasScaler->ViewPortToCansvasPos(end);
  Step();
  effects->PlayEffect(RewardType::TilePiece, EffectType::Move, 1, start, end, nullptr);
  GameObject* icon = FlyingIcons().front();
  // The first step is again taken within the call, but straight at the counter: 3 / 50 = 0.06 of
  // the whole way. A burst would have put the icon near its start instead.
  const Vector2 expected = Vector2::Lerp(startPos, endPos, 3.f / kFramesPerSecond);
  EXPECT_NEAR(icon->transform().anchoredPosition.x, expected.x, 0.01f);
  EXPECT_NEAR(icon->transform().anchoredPosition.y, expected.y, 0.01f);
  ASSERT_TRUE(StepUntil([&] { return !icon->activeSelf(); }, 5 * kFramesPerSecond));
  EXPECT_LE((icon->transform().anchoredPosition - endPos).Length(), 1.f);
}

}  // namespace
}  // namespace emberglen
