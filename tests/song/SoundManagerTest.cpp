/*
 * Plays clips by name through the sound manager on a headless engine, directly or by tapping a
 * button, and compares the recorded plays with the expected names. Clips come from each test's own
 * registrations, and the name list and the manager are reached through shared instances. The order
 * of registering, first playing and loading a scene therefore decides what can be heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "song/SFXList.h"
#include "song/SoundManager.h"
#include "song/TouchSound.h"
#include "tests/engine/ui/UiInputFixture.h"
#include "tests/song/SoundTestClips.h"

namespace emberglen {
namespace {

using testing::Names;

class Sounds : public engine::testing::UiInputFixture {
 protected:
  SoundManager& sound() { return *SoundManager::Instance(); }
  // Counts lines holding the text, not occurrences, so a test can tell one report from two.
  size_t LogLinesWith(const std::string& text) const {
    return static_cast<size_t>(std::count_if(logLines().begin(), logLines().end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }
};

TEST_F(Sounds, ClipsPlayByNameAndOverlap) {
  testing::RegisterClips({"qorv_box_open", "Piano_C1"});
  sound().PlaySFX("qorv_box_open");
  sound().PlaySFX("Piano_C1");
  sound().PlaySFX("qorv_box_open");
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"qorv_box_open", "Piano_C1", "qorv_box_open"}));
  EXPECT_TRUE(std::all_of(sounds().begin(), sounds().end(), [&](const engine::RecordedSound& play) {
    return play.sourceId == sound().audioSource->sourceId();
  })) << "one audio source for every sound";
}

// Two plays of the same missing name must leave one log line. The empty name must also stay
// silent, though its logging is not checked.
TEST_F(Sounds, AnUnknownNamePlaysNothingAndIsReportedOnce) {
  sound().PlaySFX("qorv_nothing_here");
  sound().PlaySFX("qorv_nothing_here");
  sound().PlaySFX("");
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(SFXList::Instance()->GetSFX("qorv_nothing_here"), nullptr);
  EXPECT_EQ(LogLinesWith("qorv_nothing_here"), 1u);
}

TEST_F(Sounds, TheInterfaceSoundsTheAppSuppliesAreListedAtCreation) {
  testing::RegisterClips({"qorv_common_click", "qorv_spin_loop"});
  const SFXList& list = *SFXList::Instance();
  // Stops the test on a shorter list, because index 1 is read below; the spin loop was registered
  // second.
  ASSERT_EQ(list.listSFXClip.size(), 2u);
  EXPECT_EQ(list.dicSFXList.size(), 2u);
  EXPECT_EQ(list.dicSFXList.at("qorv_spin_loop"), list.listSFXClip[1]);
}

TEST_F(Sounds, ASampleRegisteredAfterItWasMissedSoundsFromTheNextScene) {
  engine::SceneManager::Register("Next", [] {});
  // This early miss is the point of the test: the name is looked up before its clip exists, so the
  // single play expected below must come from the call after the scene load.
  sound().PlaySFX("Harp_C5");
  testing::RegisterClips({"Harp_C5"});
  engine::SceneManager::LoadScene("Next");
  Step();
  sound().PlaySFX("Harp_C5");
  EXPECT_EQ(Names(sounds()), std::vector<std::string>{"Harp_C5"});
}

TEST_F(Sounds, StopSFXCutsTheAudioSource) {
  testing::RegisterClips({"qorv_spin_loop"});
  sound().PlaySFX("qorv_spin_loop");
  sound().StopSFX();
  EXPECT_EQ(backend().headlessAudio().stops(), std::vector<int>{sound().audioSource->sourceId()});
}

struct TouchCase {
  const char* name;
  const char* soundKey;  // nullptr keeps the default
  bool interactable;
  std::vector<std::string> heard;
  friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonTouchSound : public Sounds, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ButtonTouchSound, AClickedButtonPlaysItsSound) {
  testing::RegisterClips({"qorv_common_click", "qorv_lobby_play"});
  // Read as corner and size, the box has its centre at 340 + 400/2 = 540 and 400 + 200/2 = 500,
  // which is where the tap lands.
  engine::GameObject* object = MakeBox(canvas, "Button", {340, 400, 400, 200});
  auto* touch = object->AddComponent<TouchSound>();
  auto* button = object->AddComponent<engine::Button>();
  if (GetParam().soundKey) touch->soundKey = GetParam().soundKey;
  button->SetInteractable(GetParam().interactable);
  Step();
  Tap({540, 500});
  EXPECT_EQ(Names(sounds()), GetParam().heard);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTouchSound,
    ::testing::Values(TouchCase{"MostButtonsClick", nullptr, true, {"qorv_common_click"}},
                      TouchCase{"OwnSound", "qorv_lobby_play", true, {"qorv_lobby_play"}},
                      TouchCase{"NotInteractable", nullptr, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace emberglen
