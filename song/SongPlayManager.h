#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Provider.h"
#include "song/Chord.h"
#include "song/Note.h"
#include "song/Song.h"

namespace emberglen {

// Sounds the notes of chords, keeping their chart spacing at the tempo the board moves at (in a run)
// or at a fixed tempo (previews), and plays the lobby's song previews.
class SongPlayManager : public engine::MonoSingleton<SongPlayManager> {
 public:
  // A looped preview rests this long between rounds.
  static constexpr float kLoopRestSeconds = 3.f;
  // The wait before a preview that followed an interstitial.
  static constexpr float kAdvertDelaySeconds = 0.5f;

  // The selected instrument's name, given by the player record; the first built-in instrument while
  // nobody gives it.
  static inline engine::Provider<std::string_view()> selectedInstrument;
  // Shows the listen interstitial and answers whether it showed; given by the ad manager, no advert
  // without it.
  static inline engine::Provider<bool()> listenAdvert;

  int songPlayCount = 0;
  std::shared_ptr<const Song> currentPlaySong;  // none when no preview runs
  float currentSongPlayedTime = 0.f;            // chart seconds
  engine::CoroutineHandle songCoroutine;

  // "{instrument}_{key}" with the selected instrument.
  void PlayKey(std::string_view key);
  void PlayKey(std::string_view instrumentName, std::string_view key);

  // Chord routines copy the notes when they start, so the list may change or go away afterwards.
  // Notes due at once sound before these return.
  engine::CoroutineHandle PlayChord_InGame(const std::vector<Note>& noteList);
  engine::Coroutine PlayChordCoroutine_InGame(const std::vector<Note>& noteList);
  engine::CoroutineHandle PlayChord(const std::vector<Note>& noteList, float bpm);
  engine::Coroutine PlayChordCoroutine(const std::vector<Note>& noteList, float bpm);
  // Notes not yet due stay silent; a stale or empty handle is ignored.
  void StopChord(engine::CoroutineHandle routine);

  // A song without modes is not played. Replaces the running preview.
  void PlaySong(std::shared_ptr<const Song> song, bool isLoop, float playTime);
  // Chords already started ring out.
  void StopSong();

 private:
  // In a run the tempo is the current board's, read every frame; previews give a fixed one.
  engine::Coroutine PlayNotes(const std::vector<Note>& noteList, std::optional<float> fixedBPM);
  engine::Coroutine PlaySongCoroutine(std::shared_ptr<const Song> song, float bpm, bool isLoop, float delay,
                                      float playTime);

  std::string keyName_;  // reused, so sounding a note does not allocate
};

}  // namespace emberglen
