/*
 * Builds the session's figures by comparing each frame's game state with the one before. Observe
 * must run once per frame: it counts frames, derives jewel gains and drops, then passes the run to
 * ObserveRun, which uses the drop to tell how a continue was paid. Events are counted on the
 * change of a state, so one that lasts many frames counts once.
 */
#include "app/soak/SoakTally.h"

#include <algorithm>

#include "app/soak/ProcessMemory.h"
#include "data/PlayerDataManager.h"
#include "frame/PopupManager.h"
#include "game/classic/GameManager.h"

namespace emberglen::app {

nlohmann::json SoakFigures::ToJson() const {
  return {
      {"runs", runs},
      {"clears", clears},
      {"game_overs", gameOvers},
      {"continues", continuesJewel + continuesAd},
      {"continues_jewel", continuesJewel},
      {"continues_ad", continuesAd},
      {"jewels", jewels},
      {"jewels_earned", jewelsEarned},
      {"frames", frames},
      {"peak_rss_kb", peakRssKb},
      {"rss_kb_after_run_20", rssKbAfterRun20 ? nlohmann::json(*rssKbAfterRun20) : nlohmann::json()},
      {"rss_kb_after_last_run", rssKbAfterLastRun},
  };
}

bool SoakTally::GameOverOpen() const {
  if (!PopupManager::HasInstance()) return false;
  for (const Popup* popup : PopupManager::Instance()->openedPopupList) {
    if (popup->type == PopupType::PopupGameOver) return true;
  }
  return false;
}

void SoakTally::Observe() {
  ++figures_.frames;
  jewelDrop_ = 0;
  if (PlayerDataManager::HasInstance()) {
    const int jewels = PlayerDataManager::Instance()->GetOwnJewel();
    // The first reading only sets the baseline. Balances of 100, 130 and 90 then give 30 earned
    // and a drop of 40.
    if (lastJewels_ && jewels > *lastJewels_) figures_.jewelsEarned += jewels - *lastJewels_;
    if (lastJewels_ && jewels < *lastJewels_) jewelDrop_ = *lastJewels_ - jewels;
    lastJewels_ = jewels;
    figures_.jewels = jewels;
  }
  const bool gameOverOpen = GameOverOpen();
  if (gameOverOpen && !gameOverOpen_) ++figures_.gameOvers;
  gameOverOpen_ = gameOverOpen;
  if (GameManager::HasInstance()) ObserveRun(*GameManager::Instance());
  // The kernel's high-water mark may trail a resident count read earlier, and the sanitizer's
  // allocator hands memory back: the peak is the most ever seen, never a later, lower reading.
  figures_.peakRssKb = std::max(figures_.peakRssKb, ProcessMemory::PeakResidentKb());
}

void SoakTally::ObserveRun(const GameManager& run) {
  // Another manager means another run, so the remembered flags and restart count start afresh.
  if (run_.get() != &run) {
    run_ = const_cast<GameManager*>(&run);
    started_ = ended_ = false;
    restartCount_ = 0;
  }
  // A replay lays a new board on the same manager: its flags fall back to the ready state.
  if (started_ && !run.isStartGame) {
    started_ = ended_ = false;
    restartCount_ = 0;
  }
  if (run.isStartGame && !started_) {
    started_ = true;
    ++figures_.runs;
    lastStartFrame_ = figures_.frames;
  }
  // A balance that fell in this same frame marks the continue as paid with jewels; otherwise it
  // counts as an advert.
  if (run.restartCount > restartCount_) {
    (jewelDrop_ > 0 ? figures_.continuesJewel : figures_.continuesAd) += run.restartCount - restartCount_;
    restartCount_ = run.restartCount;
  }
  // `ended_` keeps a finished run, whose flag stays set, from being counted again.
  if (started_ && run.isEndGame && !ended_) {
    ended_ = true;
    ++figures_.runsEnded;
    if (run.currentMode && run.songPlayCount >= run.currentMode->songPlayCount) ++figures_.clears;
    figures_.rssKbAfterLastRun = ProcessMemory::CurrentResidentKb();
    if (figures_.runsEnded == kReferenceRun) figures_.rssKbAfterRun20 = figures_.rssKbAfterLastRun;
  }
}

}  // namespace emberglen::app
