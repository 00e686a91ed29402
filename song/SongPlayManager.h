#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "frame/MonoSingleton.h"
#include "song/Note.h"

namespace emberglen {

// Sounds the notes of chords with the selected instrument, keeping their chart spacing at the
// tempo the board moves at.
class SongPlayManager : public MonoSingleton<SongPlayManager> {
 public:
  // "{instrument}_{key}" with the selected instrument.
  void PlayKey(std::string_view key);
  void PlayKey(std::string_view instrumentName, std::string_view key);

  // Starts the in-run chord routine on this object. The list must outlive the routine (it is the
  // chart's own, or the tile's).
  engine::CoroutineHandle PlayChord_InGame(const std::vector<Note>& noteList);
  engine::Coroutine PlayChordCoroutine_InGame(const std::vector<Note>& noteList);
  void StopChord(engine::CoroutineHandle routine);

 private:
  // The tempo the chord advances at: the classic board's, or none outside a run.
  static float BoardBPM();

  std::string keyName_;  // reused, so sounding a note does not allocate
};

}  // namespace emberglen
