#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/soak/ScreenFinger.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class HeadlessBackend;
}  // namespace engine

namespace emberglen {
class AutoPlayer;
class LobbySongButton;
class Popup;
class SongListScroll;
}  // namespace emberglen

namespace emberglen::app {

// Plays the whole loop as a restless player would: looks at what is on the screen before every
// frame and answers it with one finger: adverts are watched to their end and closed, tutorial
// steps are tapped, present boxes are opened and claimed, popups are closed, the lobby is browsed
// until a song's play button is tapped, the continue offer is taken with jewels, with an advert or
// declined, and the result leads back to the lobby, sometimes after doubling the jewels or a replay.
// The runs themselves are played by the autoplay bot, told where to miss. Every choice comes from
// the bot's own generator, so a seed gives the same session.
class LoopBot {
 public:
  LoopBot(engine::HeadlessBackend& backend, uint64_t seed);
  ~LoopBot();
  LoopBot(const LoopBot&) = delete;
  LoopBot& operator=(const LoopBot&) = delete;

  // Call once before every frame.
  void Act();
  // What the screen shows, for a report of a loop that stopped moving on.
  std::string DescribeScreen() const;

 private:
  enum class Continue { Undecided, Jewel, Advert, GiveUp, WaitOut };
  enum class Exit { Undecided, Lobby, Replay, Back };

  // The autoplay bot of the run on the board: a new one for each board, told its tempo and the
  // row it misses at; gone while no run is on.
  void SteerPlayer();
  void PrepareRun();
  // A row of the chart to miss at, at `fromRow` or later; none when the chart has no such row.
  std::optional<int> MissRow(int fromRow);
  void ForgetPlayer();

  bool ActOnAdvert();
  bool ActOnPopup();
  void ActOnGameOver(Popup& popup);
  void ActOnResult(Popup& popup);
  void ActOnWarning(Popup& popup);
  void Dismiss(Popup& popup);
  void ActInLobby(SongListScroll& list);
  bool PlayASong(SongListScroll& list);
  bool UnlockASong(SongListScroll& list);
  bool PreviewASong(SongListScroll& list);
  bool ToggleAFavourite(SongListScroll& list);
  bool SwitchTab(SongListScroll& list, std::optional<int> tab);
  bool ScrollTheList(SongListScroll& list);

  // Taps `name` inside `root` when it is on screen and uncovered; true when the tap went out.
  bool TapNamed(const engine::GameObject& root, std::string_view name);
  bool Tap(const engine::GameObject& target);
  // Frames the bot lets pass before its next move, like a player's reaction time.
  void Pause(int minFrames, int maxFrames);
  double Chance();
  int Below(int bound);

  ScreenFinger finger_;
  std::mt19937_64 random_;
  int wait_ = 0;

  engine::Ref<engine::GameObject> playerObject_;
  engine::Ref<AutoPlayer> player_;
  bool boardPrepared_ = false;
  std::vector<int> chordRows_;  // the rows where the chart's tiles start
  int restartsSeen_ = 0;

  engine::Ref<Popup> seenPopup_;
  int popupAttempts_ = 0;
  Continue continueChoice_ = Continue::Undecided;
  Exit resultChoice_ = Exit::Undecided;
  bool wantsDouble_ = false;
  // An advert was not ready at the last request: take another way at the popup that asked.
  bool advertRefused_ = false;
  // Lobby moves left before an advert unlock is tried again after one was not ready.
  int lobbyAdvertRest_ = 0;
  // Lobby moves before the next song is picked: tabs, scrolling, previews, favourites, unlocks.
  int browsesLeft_ = 0;
  std::string lastScene_;
};

}  // namespace emberglen::app
