#include "app/SpeedPlayCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/HeadlessRun.h"
#include "app/SoundLoadingStep.h"
#include "data/SongData.h"
#include "game/common/AutoPlayer.h"
#include "game/speed/SceneSpeedChallengeGame.h"
#include "game/speed/SpeedChallengeGameBoardManager.h"
#include "game/speed/SpeedChallengeGameManager.h"
#include "song/Song.h"

namespace emberglen::app {
namespace {

// Half an hour at 50 frames a second: far more songs than any bot run is asked to play.
constexpr int kMaxFrames = 50 * 60 * 30;
constexpr int kDefaultSongsBeforeMiss = 3;

// The chords of the next song the bot plays before it misses: a few, so the score shows the part of
// that song passed.
constexpr size_t kChordsIntoNextSong = 8;

// Once `songs` songs are done, the bot leaves a tile a few chords into the next one.
void MissAfterSongs(const SpeedChallengeGameManager& run, AutoPlayer& bot, int songs) {
  if (bot.missAtRow || run.songCompleteCount < songs || !SpeedChallengeGameManager::currentSong) return;
  const auto chart = SpeedChallengeGameManager::currentSong->GetSong();
  if (!chart || chart->chordList.empty()) return;
  bot.missAtRow = chart->chordList[std::min(kChordsIntoNextSong, chart->chordList.size() - 1)].startRow;
}

}  // namespace

int RunSpeedPlay(const CommandLine& options, std::ostream& out) {
  HeadlessRun headless(options);
  SceneSpeedChallengeGame::Register();
  SoundLoadingStep::Begin(SceneSpeedChallengeGame::kSceneName);
  const int songsBeforeMiss = options.missAfterSongs.value_or(kDefaultSongsBeforeMiss);
  const bool missAfterSongs = !options.missAt;

  const char* result = "unfinished";
  int frames = 0;
  if (headless.StepUntil([] { return SpeedChallengeGameManager::HasInstance(); })) {
    for (; frames < kMaxFrames; ++frames) {
      headless.game().Step();
      const SpeedChallengeGameManager& run = *SpeedChallengeGameManager::Instance();
      if (run.isEndGame) {
        result = "gameover";
        break;
      }
      if (missAfterSongs) MissAfterSongs(run, headless.bot(), songsBeforeMiss);
    }
  }
  const SpeedChallengeGameManager& run = *SpeedChallengeGameManager::Instance();
  nlohmann::json line = {
      {"result", result},
      {"songsCompleted", run.songCompleteCount},
      {"score", std::round(static_cast<double>(run.GetScore()) * 100.0) / 100.0},
      {"tier", run.currentTier},
      {"goalBPM", SpeedChallengeGameBoardManager::Instance()->goalBPM},
      {"jewels", run.GetRewardJewelCount()},
      {"frames", frames},
  };
  out << line.dump() << "\n";
  return std::string(result) == "unfinished" ? 1 : 0;
}

}  // namespace emberglen::app
