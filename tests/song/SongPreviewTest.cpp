#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/AdNetworkManager.h"
#include "song/SongPlayManager.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using testing::FirstPlay;
using testing::Names;

constexpr int kRate = engine::HeadlessAudio::kSampleRate;
// Where a preview's first chord starts, after the call.
const engine::SampleTime kLead = std::llround(SongPlayManager::kPreviewStartSeconds * kRate);

// Counts interstitial requests and answers each with the value of shows, which a test may flip
// between previews.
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
  // The start row is left unset, since previews are timed by startTime. The result is const, so a
  // test that needs a second note or no modes copies it into a new Song first.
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
    // The manager takes ownership in the next statement, so this raw pointer is good only as long
    // as the manager keeps this network.
    ads = network.get();
    AdNetworkManager::Instance()->adNetwork = std::move(network);
    Step();
  }
  SongPlayManager& player() { return *SongPlayManager::Instance(); }
  engine::SampleTime Now() { return backend().headlessAudio().NextFrame(); }
  // Frames from `since` to the first play of the clip, or -1 if it never sounded.
  engine::SampleTime FramesTo(const std::string& clip, engine::SampleTime since) {
    const engine::RecordedSound* play = FirstPlay(sounds(), clip);
    return play ? play->sampleTime - since : -1;
  }

  RecordingAdNetwork* ads = nullptr;
};

// Requests fall on previews 2 and 6, which gives the counts 0, 1, 1, 1, 1, 2, 2. The network
// reports that nothing was shown, so the chord has to sound within the 5 frames, 0.1 s, even when
// an advert was requested.
TEST_F(SongPreview, TheSecondPreviewOfALaunchRequestsAnAdvertThenEveryFourth) {
  const auto song = MakeSong({{0.f, "C5"}});
  std::vector<int> requestsAfterEach;
  for (int preview = 1; preview <= 7; ++preview) {
    const size_t before = sounds().size();
    player().PlaySong(song, false, 7.f);
    requestsAfterEach.push_back(ads->interstitials);
    Step(5);
    EXPECT_EQ(sounds().size(), before + 1) << "preview " << preview << ": no advert shown, no wait";
  }
  EXPECT_EQ(requestsAfterEach, (std::vector<int>{0, 1, 1, 1, 1, 2, 2}));
  EXPECT_EQ(player().songPlayCount, 7);
  EXPECT_EQ(AdNetworkManager::Instance()->currentInterstitalPlacement, InterstitialADPlcacement::Listen);
  EXPECT_TRUE(LogContains("interstitial requested: Listen"));
}

TEST_F(SongPreview, APreviewAfterAShownAdvertWaitsHalfASecond) {
  ads->shows = true;
  const auto song = MakeSong({{0.f, "C5"}});
  // The first preview makes no request and is there only to make the next one the second of the
  // launch.
  player().PlaySong(song, false, 7.f);
  Step(5);
  // Drops the first preview's C5; otherwise FramesTo would find that play instead of the one after
  // the advert.
  backend().headlessAudio().Clear();
  const engine::SampleTime start = Now();
  player().PlaySong(song, false, 7.f);
  ASSERT_EQ(ads->interstitials, 1);
  Step(40);
  EXPECT_EQ(FramesTo("Piano_C5", start), kRate / 2 + kLead);
}

// The limit of 0.75 is in chart seconds, which keeps E5 at 0.5 and cuts G5 at 1. Taken as real
// seconds it would be 1.5 chart seconds at 240 bpm, and G5 would sound.
TEST_F(SongPreview, FollowsTheCrownTempoUntilItsTimeIsUp) {
  // Star 60, Crown 240: half a chart second lasts a quarter of a real second.
  const auto song = MakeSong({{0.f, "C5"}, {0.5f, "E5"}, {1.f, "G5"}}, 60, 240);
  const engine::SampleTime start = Now();
  player().PlaySong(song, false, 0.75f);
  EXPECT_EQ(player().currentPlaySong, song);
  Step(5);
  // 5 frames are 0.1 s; less the lead of 0.05 s that leaves 0.05 s, which at 240 bpm is 0.1 chart
  // seconds.
  EXPECT_FLOAT_EQ(player().currentSongPlayedTime, 0.1f) << "a tenth of a second at 240, less the lead";
  Step(55);

  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"})) << "chords from 0.75 on are cut";
  EXPECT_EQ(FramesTo("Piano_E5", start), kLead + kRate / 4);
  EXPECT_EQ(player().currentPlaySong, nullptr) << "the preview ended";
}

// The rest runs from the start of the last chord to the first chord of the next round, so a round
// takes 0.5 + 3 = 3.5 s. Rounds begin at about 0, 3.5 and 7 s, which gives at least six plays in
// 10 s.
TEST_F(SongPreview, ALoopedPreviewRestsThreeSecondsBetweenRounds) {
  const auto song = MakeSong({{0.f, "C5"}, {0.5f, "E5"}});
  player().PlaySong(song, true, 7.f);
  Step(500);  // 10 s: three rounds and a part

  std::vector<engine::SampleTime> frames;
  for (const auto& play : sounds()) frames.push_back(play.sampleTime);
  ASSERT_GE(frames.size(), 6u) << ::testing::PrintToString(Names(sounds()));
  // Each round has two plays, so the index moves by two, and the bound keeps the look at the next
  // round's first play inside the list.
  for (size_t round = 0; round + 3 < frames.size(); round += 2) {
    EXPECT_EQ(sounds()[round].clip, "Piano_C5");
    EXPECT_EQ(frames[round + 1] - frames[round], kRate / 2);
    EXPECT_EQ(frames[round + 2] - frames[round + 1], 3 * kRate) << "round " << round / 2;
  }
  EXPECT_EQ(player().currentPlaySong, song) << "a looped preview runs until stopped";
}

// The stop comes at 0.2 s, when the first chord has begun but its E5, 0.5 s into the chord, is
// still ahead. That note must sound, while G5 belongs to a chord not yet started and must not.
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

// After 0.1 s only C5 has sounded and later chords are already in the schedule. Resuming must not
// bring the preview back, so the 2 s that follow have to stay silent.
TEST_F(SongPreview, APauseEndsThePreviewAndTakesBackTheChordsHandedAhead) {
  player().PlaySong(MakeSong({{0.f, "C5"}, {0.5f, "E5"}, {1.f, "G5"}}), false, 7.f);
  Step(5);
  ASSERT_FALSE(backend().headlessAudio().scheduled().empty());
  backend().SetPaused(true);
  Step();
  EXPECT_EQ(player().currentPlaySong, nullptr);
  EXPECT_TRUE(backend().headlessAudio().scheduled().empty());
  backend().SetPaused(false);
  Step(100);
  EXPECT_EQ(Names(sounds()), std::vector<std::string>{"Piano_C5"});
}

// G5 of the first song is due about a second after its start and may already be scheduled, so
// replacing the preview has to withdraw it as well.
TEST_F(SongPreview, ANewPreviewReplacesTheRunningOne) {
  player().PlaySong(MakeSong({{0.f, "C5"}, {1.f, "G5"}}), false, 7.f);
  Step(5);
  const auto next = MakeSong({{0.f, "E5"}});
  player().PlaySong(next, false, 7.f);
  Step(100);
  EXPECT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5"}));
}

// The 24 chords span nearly six seconds, so in each of the 100 frames something is scheduled and
// yet nothing may lie more than a second ahead. Chord 7 is due at 1.75 + 0.05 = 1.8 s and chord 8
// at 2.05 s, so 8 have sounded after two seconds. StopSong must then empty the schedule at once.
TEST_F(SongPreview, HandsItsChordsToTheMixerOnlyASecondAheadAndStoppingTakesBackTheRest) {
  std::vector<std::pair<float, const char*>> chords;
  for (int i = 0; i < 24; ++i) chords.emplace_back(0.25f * static_cast<float>(i), i % 2 ? "E5" : "C5");
  player().PlaySong(MakeSong(chords), false, 7.f);
  const engine::HeadlessAudio& audio = backend().headlessAudio();
  for (int frame = 0; frame < 100; ++frame) {
    ASSERT_FALSE(audio.scheduled().empty()) << "frame " << frame;
    EXPECT_LE(audio.scheduled().back().sampleTime - Now(), kRate) << "frame " << frame;
    Step();
  }
  ASSERT_EQ(sounds().size(), 8u) << "two seconds, less the lead, of chords a quarter second apart";
  player().StopSong();
  EXPECT_TRUE(audio.scheduled().empty());
  Step(100);
  EXPECT_EQ(sounds().size(), 8u);
}

class PreviewFrameRate : public SongPreview, public ::testing::WithParamInterface<int> {};

TEST_P(PreviewFrameRate, NotesLandOnTheSameSamplesWhateverTheFrameRate) {
  backend().SetFrameStep(1.0 / GetParam());
  // Crown 96: a chart second lasts 1.25 real seconds.
  auto song = std::make_shared<Song>(*MakeSong({{0.f, "C5"}, {0.3f, "E5"}, {1.37f, "G5"}}, 60, 96));
  song->chordList[1].noteList.push_back({"G5", 0.11f});
  const engine::SampleTime start = Now();
  player().PlaySong(song, false, 7.f);
  Step(3 * GetParam());
  ASSERT_EQ(Names(sounds()), (std::vector<std::string>{"Piano_C5", "Piano_E5", "Piano_G5", "Piano_G5"}));
  const std::vector<engine::SampleTime> expected = {0, 18000, 24600, 82200};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sounds()[i].sampleTime - start - kLead, expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, PreviewFrameRate, ::testing::Values(30, 50, 144));

// A song without modes has no tempo to play by. Asking for it still ends the running preview, so
// G5 never sounds, but it does not count as a play: songPlayCount stays at 1. A null song right
// after must be harmless as well.
TEST_F(SongPreview, ASongWithoutModesIsNotPlayed) {
  const auto playing = MakeSong({{0.f, "C5"}, {1.f, "G5"}});
  player().PlaySong(playing, false, 7.f);
  Step(5);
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
