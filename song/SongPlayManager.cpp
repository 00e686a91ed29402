#include "song/SongPlayManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Time.h"
#include "song/InstrumentSamples.h"
#include "song/RunTempo.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

// Frame times are floats a hair short of the frame step, so a note due exactly on a frame would
// otherwise sound a frame late.
constexpr double kDueTolerance = 1e-4;

bool IsDue(float when, double now) { return static_cast<double>(when) <= now + kDueTolerance; }

// A chord's notes copied into the routine's own (pooled) frame: a tile hands over its own list, and
// the tile is refilled from the pool or destroyed with its scene while later notes may still be due.
// Chords rarely hold more than a handful of notes; longer ones spill to the heap.
class ChordNotes {
 public:
  explicit ChordNotes(const std::vector<Note>& notes) : count_(notes.size()) {
    if (count_ <= kInline) std::copy(notes.begin(), notes.end(), inline_.begin());
    else spill_ = notes;
  }
  size_t size() const { return count_; }
  const Note& operator[](size_t i) const { return count_ <= kInline ? inline_[i] : spill_[i]; }

 private:
  static constexpr size_t kInline = 12;
  size_t count_;
  std::array<Note, kInline> inline_;
  std::vector<Note> spill_;
};

}  // namespace

void SongPlayManager::PlayKey(std::string_view key) {
  PlayKey(selectedInstrument.Ask().value_or(InstrumentSamples::DefaultInstruments().front()), key);
}

void SongPlayManager::PlayKey(std::string_view instrumentName, std::string_view key) {
  keyName_.assign(instrumentName);
  keyName_ += '_';
  keyName_ += key;
  SoundManager::Instance()->PlaySFX(keyName_);
}

engine::CoroutineHandle SongPlayManager::PlayChord_InGame(const std::vector<Note>& noteList) {
  return StartCoroutine(PlayChordCoroutine_InGame(noteList));
}

engine::Coroutine SongPlayManager::PlayChordCoroutine_InGame(const std::vector<Note>& noteList) {
  return PlayNotes(noteList, std::nullopt);
}

engine::CoroutineHandle SongPlayManager::PlayChord(const std::vector<Note>& noteList, float bpm) {
  return StartCoroutine(PlayChordCoroutine(noteList, bpm));
}

engine::Coroutine SongPlayManager::PlayChordCoroutine(const std::vector<Note>& noteList, float bpm) {
  return PlayNotes(noteList, bpm);
}

void SongPlayManager::StopChord(engine::CoroutineHandle routine) {
  if (routine) StopCoroutine(routine);
}

engine::Coroutine SongPlayManager::PlayNotes(const std::vector<Note>& noteList, std::optional<float> fixedBPM) {
  const ChordNotes notes(noteList);
  // This manager outlives scenes: a chord whose board went with its scene ends rather than waking
  // under the next run's board.
  const engine::Ref<RunTempo> board = fixedBPM ? nullptr : RunTempo::Current();
  const bool followsBoard = board.get() != nullptr;
  double t = 0.0;
  size_t next = 0;
  while (next < notes.size()) {
    while (next < notes.size() && IsDue(notes[next].delay, t)) PlayKey(notes[next++].key);
    if (followsBoard && !board.get()) co_return;
    const float bpm = fixedBPM ? *fixedBPM : followsBoard ? board.get()->CurrentBPM() : 0.f;
    t += static_cast<double>(engine::Time::deltaTime()) * (bpm / 120.0);
    co_await engine::NextFrame{};
  }
}

void SongPlayManager::PlaySong(std::shared_ptr<const Song> song, bool isLoop, float playTime) {
  StopSong();
  if (!song || song->modeList.empty()) return;
  const float bpm = static_cast<float>(song->modeList.rbegin()->second.bpm);
  currentPlaySong = song;
  float delay = 0.f;
  // The first preview of a launch never shows an advert; then every fourth one does, from the second.
  if (songPlayCount++ % 4 == 1 && listenAdvert.Ask().value_or(false)) {
    delay = kAdvertDelaySeconds;
  }
  songCoroutine = StartCoroutine(PlaySongCoroutine(std::move(song), bpm, isLoop, delay, playTime));
}

void SongPlayManager::StopSong() {
  currentPlaySong = nullptr;
  currentSongPlayedTime = 0.f;
  if (songCoroutine) StopCoroutine(songCoroutine);
  songCoroutine = {};
}

engine::Coroutine SongPlayManager::PlaySongCoroutine(std::shared_ptr<const Song> song, float bpm, bool isLoop,
                                                     float delay, float playTime) {
  const std::vector<Chord>& chordList = song->chordList;
  size_t index = 0;
  double playedTime = 0.0;
  currentSongPlayedTime = 0.f;
  if (delay > 0.f) co_await engine::Seconds{delay};
  for (;;) {
    if (playedTime >= playTime || index >= chordList.size()) {
      currentPlaySong = nullptr;
      songCoroutine = {};
      co_return;
    }
    while (index < chordList.size() && IsDue(chordList[index].startTime, playedTime) && playedTime < playTime) {
      PlayChord(chordList[index++].noteList, bpm);
    }
    playedTime += static_cast<double>(engine::Time::deltaTime()) * (bpm / 120.0);
    currentSongPlayedTime = static_cast<float>(playedTime);
    if (isLoop && (index >= chordList.size() || playedTime >= playTime)) {
      co_await engine::Seconds{kLoopRestSeconds};
      index = 0;
      playedTime = 0.0;
      currentSongPlayedTime = 0.f;
      co_await engine::NextFrame{};
      continue;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace emberglen
