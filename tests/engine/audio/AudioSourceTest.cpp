/*
 * Plays one-shots through an AudioSource in the headless engine and reads back what the headless
 * audio device recorded: sounds() lists the plays that reached it, stops() the source ids that
 * were cut. SetUp builds one speaker object and steps three frames, so every test starts from a
 * settled source and needs no further step to see a sound.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using testing::EngineFixture;

class AudioSourceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object = GameObject::Create("Speaker");
    source = object->AddComponent<AudioSource>();
    Step(3);
  }

  const std::vector<int>& stops() { return backend().headlessAudio().stops(); }

  std::shared_ptr<const AudioClip> tap = std::make_shared<const AudioClip>(AudioClip{"Sounds/tap", 1, 48000, {1, 2}});
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotReachesTheDeviceAtOnceWithTheCombinedVolume) {
  source->volume = 0.8f;
  source->PlayOneShot(tap, 0.5f);
  ASSERT_EQ(sounds().size(), 1u) << "no waiting for the next frame";
  EXPECT_EQ(sounds()[0].clip, "Sounds/tap");
  EXPECT_EQ(sounds()[0].frame, Time::frameCount());
  // The source's volume times the one-shot's own: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(sounds()[0].volume, 0.4f);
  EXPECT_EQ(sounds()[0].sourceId, source->sourceId());

  source->PlayOneShot(tap);
  ASSERT_EQ(sounds().size(), 2u) << "one-shots overlap";
  EXPECT_FLOAT_EQ(sounds()[1].volume, 0.8f);
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnIdAndStopCutsOnlyThatOne) {
  AudioSource* other = GameObject::Create("Other")->AddComponent<AudioSource>();
  EXPECT_NE(other->sourceId(), source->sourceId());
  EXPECT_NE(source->sourceId(), 0);
  source->PlayOneShot(tap);
  other->PlayOneShot(tap);
  other->Stop();
  EXPECT_EQ(stops(), std::vector<int>{other->sourceId()});
}

TEST_F(AudioSourceTest, MutedOrInactiveSourcesStaySilent) {
  source->mute = true;
  source->PlayOneShot(tap);
  source->mute = false;
  // Mute is lifted first, so here the null clip alone has to keep the source silent.
  source->PlayOneShot(nullptr);
  object->SetActive(false);
  source->PlayOneShot(tap);
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(LogContains("AudioSource on Speaker is not active; 'Sounds/tap' not played"));
}

TEST_F(AudioSourceTest, OneShotsRingOutWhenTheSourceGoesAway) {
  source->PlayOneShot(tap);
  object->SetActive(false);
  object->SetActive(true);
  source->SetEnabled(false);
  // Turning off, disabling and destroying are tried in turn on the same sound; the step afterwards
  // gives the teardown a frame to run before both lists are read.
  Destroy(object);
  Step();
  EXPECT_EQ(sounds().size(), 1u);
  EXPECT_TRUE(stops().empty());
}

}  // namespace
}  // namespace engine
