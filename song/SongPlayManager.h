#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Provider.h"
#include "song/Chord.h"
#include "song/Note.h"
#include "song/Song.h"

namespace emberglen {

// Sounds the notes of chords, keeping their chart spacing at the tempo the board moves at (in a run)
// or at a fixed tempo (previews), and plays the lobby's song previews. Notes go to the mixer ahead
// of time, each on its own frame of the sample clock, so their spacing does not depend on the
// frame rate.
class SongPlayManager : public engine::MonoSingleton<SongPlayManager> {
 public:
  // A looped preview rests this long between rounds.
  static constexpr float kLoopRestSeconds = 3.f;
  // The wait before a preview that followed an interstitial.
  static constexpr float kAdvertDelaySeconds = 0.5f;
  // How far ahead of the mixer a preview hands its chords over; stopping it takes back the rest.
  static constexpr float kPreviewLeadSeconds = 1.f;
  // A preview's first chord starts this long after the call, so that however busy the machine it
  // reaches the mixer before its frame and the round keeps its spacing from the first chord on.
  static constexpr float kPreviewStartSeconds = 0.05f;

  // The selected instrument's name, given by the player record; the first built-in instrument while
  // nobody gives it.
  static inline engine::Provider<std::string_view()> selectedInstrument;
  // Shows the listen interstitial and answers whether it showed; given by the ad manager, no advert
  // without it.
  static inline engine::Provider<bool()> listenAdvert;

  // Logs the tempo each run chord's delayed notes were spaced by, with their voice group, so a
  // recording of the output can be held against the chart. Off in play: a touch allocates nothing.
  static inline bool logRunTempo = false;

  int songPlayCount = 0;
  std::shared_ptr<const Song> currentPlaySong;  // none when no preview runs
  float currentSongPlayedTime = 0.f;            // chart seconds
  engine::CoroutineHandle songCoroutine;

  // "{instrument}_{key}" with the selected instrument.
  void PlayKey(std::string_view key);
  void PlayKey(std::string_view instrumentName, std::string_view key);

  // Hands every note of the chord to the mixer before returning, each on the frame its delay puts it
  // at, counted from the call at the tempo of that moment: the current board's in a run (a board
  // standing still holds the delayed notes until it moves), the given one otherwise. The routine
  // then watches until the last note has started; in a run, a board that stops or goes away takes
  // back the notes not yet started. The notes are copied, so the list may change or go away.
  engine::CoroutineHandle PlayChord_InGame(const std::vector<Note>& noteList);
  engine::Coroutine PlayChordCoroutine_InGame(const std::vector<Note>& noteList);
  engine::CoroutineHandle PlayChord(const std::vector<Note>& noteList, float bpm);
  engine::Coroutine PlayChordCoroutine(const std::vector<Note>& noteList, float bpm);
  // Takes back the chord's notes not yet started; a stale or empty handle is ignored.
  void StopChord(engine::CoroutineHandle routine);

  // A song without modes is not played. Replaces the running preview.
  void PlaySong(std::shared_ptr<const Song> song, bool isLoop, float playTime);
  // Chords already started ring out with all their notes; the later ones are taken back.
  void StopSong();

 protected:
  // A lost focus or a minimised window ends the preview: the chords handed ahead would play on.
  void OnApplicationPause(bool paused) override;

 private:
  // A preview's chord handed to the mixer: its voice group and the frame it starts on.
  struct PreviewChord {
    int group = 0;
    engine::SampleTime start = 0;
  };

  // In a run the tempo is the current board's at the call; previews give a fixed one.
  engine::Coroutine PlayNotes(const std::vector<Note>& noteList, std::optional<float> fixedBPM);
  engine::Coroutine PlaySongCoroutine(std::shared_ptr<const Song> song, float bpm, bool isLoop, float delay,
                                      float playTime);
  // Hands the chord of a preview over: its first note on `start`, the others after at the tempo.
  void ScheduleChord(const std::vector<Note>& noteList, engine::SampleTime start, double framesPerChartSecond);
  // "{selected instrument}_{key}" on frame `start` of the mixer's clock.
  void ScheduleKey(std::string_view key, engine::SampleTime start, int group);
  void SetKeyName(std::string_view instrumentName, std::string_view key);

  std::string keyName_;  // reused, so sounding a note does not allocate
  std::vector<PreviewChord> previewChords_;  // handed over and perhaps not yet started
};

}  // namespace emberglen
