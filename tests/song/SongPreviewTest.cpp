#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "services/AdNetworkManager.h"
#include "song/SongPlayManager.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using testing::FirstPlay;
using testing::Names;

constexpr double kFrame = 0.02;

class RecordingAdNetwork : public IAdNetwork {
 public:
  explicit RecordingAdNetwork(bool shows) : shows(shows) {}
  void Init() override {}
  void ShowBannerAd() override {}
  void HideBannerAd() override {}
  bool ShowInterstitial() override {
    ++interstitials;
    return shows;
  }
  bool shows;
  int interstitials = 0;
};

// One chord per entry: its start (chart seconds) and one note key sounding at once.
std::shared_ptr<const Song> MakeSong(std::vector<std::pair<float, const char*>> chords, int starBPM = 120,
                                     int crownBPM = 120) {
  auto song = std::make_shared<Song>();
  song->modeList.emplace(ModeType::Star, GameMode(ModeType::Star, starBPM, 10, 4, 1));
  song->modeList.emplace(ModeType::Crown, GameMode(ModeType::Crown, crownBPM, 10, 4, 2));
  for (const auto& [start, key] : chords) {
    Chord chord;
    chord.startTime = start;
    chord.noteList = {{key, 0.f}};
    song->chordList.push_back(chord);
  }
  return song;
}

class SongPreview : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    testing::RegisterClips({"Piano_C5", "Piano_E5", "Piano_G5"});
    auto network = std::make_unique<RecordingAdNetwork>(false);
    ads = network.get();
    AdNetworkManager::Instance()->adNetwork = std::move(network);
    Step();
  }
  SongPlayManager& player() { return *SongPlayManager::Instance(); }
  // Seconds from `since` to the first play of the clip, or -1 if it never sounded.
  double SecondsTo(const std::string& clip, double since) {
    const engine::RecordedSound* play = FirstPlay(sounds(), clip);
    return play ? play->time - since : -1.0;
  }

  RecordingAdNetwork* ads = nullptr;
};

TEST_F(SongPreview, TheSecondPreviewOfALaunchRequestsAnAdvertThenEveryFourth) {
  const auto song = MakeSong({{0.f, "C5"}});
  std::vector<int> requestsAfterEach;
  for (int preview = 1; preview <= 7; ++preview) {
    const size_t before = sounds().size();
    player().PlaySong(song, false, 7.f);
    requestsAfterEach.push_back(ads->interstitials);
    EXPECT_EQ(sounds().size(), before + 1) << "preview " << preview << ": no advert shown, no wait";
    Step(5);
  }
  EXPECT_EQ(requestsAfterEach, (std::vector<int>{0, 1, 1, 1, 1, 2, 2}));
  EXPECT_EQ(player().songPlayCount, 7);
  EXPECT_EQ(AdNetworkManager::Instance()->currentInterstitalPlacement, InterstitialADPlcacement::Listen);
  EXPECT_TRUE(LogContains("interstitial requested: Listen"));
}

TEST_F(SongPreview, APreviewAfterAShownAdvertWaitsHalfASecond) {
  ads->shows = true;
  const auto song = MakeSong({{0.f, "C5"}});
  player().PlaySong(song, false, 7.f);
  Step(5);
  backend().headlessAudio().Clear();
  const double start = engine::Time::unscaledTime();
  player().PlaySong(song, false, 7.f);
  ASSERT_EQ(ads->interstitials, 1);
  Step(40);
  const double waited = SecondsTo("Piano_C5", start);
  EXPECT_GE(waited, 0.5 - 1e-9);
  EXPECT_LT(waited, 0.5 + kFrame);
}

TEST_F(SongPreview, FollowsTheCrownTempoUntilItsTimeIsUp) {
  // Star 60, Crown 240: half a chart second lasts a quarter of a real second.
  const auto song = MakeSong({{0.f, "C5"}, {0.5f, "E5"}, {1.f, "G5"}}, 60, 240);
  const double start = engine::Time::unscaledTime();
  player().PlaySong(song, false, 0.75f);
  EXPECT_EQ(player().currentPlaySong, song);
  Step(60);

  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"})) << "chords from 0.75 on are cut";
  EXPECT_GE(SecondsTo("Piano_E5", start), 0.25 - 1e-9);
  EXPECT_LT(SecondsTo("Piano_E5", start), 0.25 + kFrame);
  EXPECT_EQ(player().currentPlaySong, nullptr) << "the preview ended";
}

TEST_F(SongPreview, ALoopedPreviewRestsThreeSecondsBetweenRounds) {
  const auto song = MakeSong({{0.f, "C5"}, {0.5f, "E5"}});
  player().PlaySong(song, true, 7.f);
  Step(500);  // 10 s: three rounds and a part

  std::vector<double> times;
  for (const auto& play : sounds()) times.push_back(play.time);
  ASSERT_GE(times.size(), 6u) << ::testing::PrintToString(Names(sounds()));
  for (size_t round = 0; round + 3 < times.size(); round += 2) {
    EXPECT_EQ(sounds()[round].clip, "Piano_C5");
    EXPECT_NEAR(times[round + 1] - times[round], 0.5, kFrame / 2);
    const double rest = times[round + 2] - times[round + 1];
    EXPECT_GE(rest, 3.0 - 1e-9) << "round " << round / 2;
    EXPECT_LT(rest, 3.0 + 2 * kFrame) << "round " << round / 2;
  }
  EXPECT_EQ(player().currentPlaySong, song) << "a looped preview runs until stopped";
}

TEST_F(SongPreview, StopSongLetsStartedChordsRingOut) {
  auto song = std::make_shared<Song>(*MakeSong({{0.f, "C5"}, {1.f, "G5"}}));
  song->chordList[0].noteList.push_back({"E5", 0.5f});
  player().PlaySong(song, false, 7.f);
  Step(10);
  player().StopSong();
  EXPECT_EQ(player().currentPlaySong, nullptr);
  EXPECT_EQ(player().currentSongPlayedTime, 0.f);
  Step(100);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
}

TEST_F(SongPreview, ANewPreviewReplacesTheRunningOne) {
  player().PlaySong(MakeSong({{0.f, "C5"}, {1.f, "G5"}}), false, 7.f);
  Step(5);
  const auto next = MakeSong({{0.f, "E5"}});
  player().PlaySong(next, false, 7.f);
  Step(100);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
}

TEST_F(SongPreview, ASongWithoutModesIsNotPlayed) {
  const auto playing = MakeSong({{0.f, "C5"}, {1.f, "G5"}});
  player().PlaySong(playing, false, 7.f);
  auto silent = std::make_shared<Song>(*MakeSong({{0.f, "E5"}}));
  silent->modeList.clear();
  player().PlaySong(silent, false, 7.f);
  player().PlaySong(nullptr, false, 7.f);
  Step(100);
  EXPECT_EQ(Names(sounds()), std::vector<std::string>{"Piano_C5"});
  EXPECT_EQ(player().currentPlaySong, nullptr);
  EXPECT_EQ(player().songPlayCount, 1);
}

}  // namespace
}  // namespace emberglen
