#include "song/SongPlayManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "song/InstrumentSamples.h"
#include "song/RunTempo.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

// A chord's notes copied into the routine's own (pooled) frame: a tile hands over its own list, and
// the tile is refilled from the pool or destroyed with its scene while the routine still runs.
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

// A chord's notes handed to the mixer ahead of their frames, taken back if the routine ends before
// they have all started: the tile was let go, the board stopped, or the manager went away.
class PendingNotes {
 public:
  explicit PendingNotes(int group) : group_(group) {}
  ~PendingNotes() {
    if (!started_ && SoundManager::HasInstance()) SoundManager::Instance()->CancelScheduled(group_);
  }
  PendingNotes(const PendingNotes&) = delete;
  PendingNotes& operator=(const PendingNotes&) = delete;

  int group() const { return group_; }
  void AllStarted() { started_ = true; }

 private:
  int group_;
  bool started_ = false;
};

// Chart seconds advance at bpm / 120 per real second.
double FramesPerChartSecond(float bpm) { return engine::AudioSource::SampleRate() * 120.0 / bpm; }

engine::SampleTime FramesAfter(double chartSeconds, double framesPerChartSecond) {
  return std::llround(chartSeconds * framesPerChartSecond);
}

}  // namespace

void SongPlayManager::PlayKey(std::string_view key) {
  PlayKey(selectedInstrument.Ask().value_or(InstrumentSamples::DefaultInstruments().front()), key);
}

void SongPlayManager::PlayKey(std::string_view instrumentName, std::string_view key) {
  SetKeyName(instrumentName, key);
  SoundManager::Instance()->PlaySFX(keyName_);
}

void SongPlayManager::ScheduleKey(std::string_view key, engine::SampleTime start, int group) {
  SetKeyName(selectedInstrument.Ask().value_or(InstrumentSamples::DefaultInstruments().front()), key);
  SoundManager::Instance()->ScheduleSFX(keyName_, start, group);
}

void SongPlayManager::SetKeyName(std::string_view instrumentName, std::string_view key) {
  keyName_.assign(instrumentName);
  keyName_ += '_';
  keyName_ += key;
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
  // This manager outlives scenes: a chord whose board went with its scene stops rather than
  // sounding on under the next run's board.
  const engine::Ref<RunTempo> board = fixedBPM ? nullptr : RunTempo::Current();
  const bool followsBoard = board.get() != nullptr;
  const auto tempo = [&] { return fixedBPM ? *fixedBPM : board.get() ? board.get()->CurrentBPM() : 0.f; };
  engine::SampleTime from = engine::AudioSource::NextFrame();
  // One group for the whole chord: should its first notes reach the mixer after their frame, the
  // delayed ones keep their spacing from where the first were heard. The notes due at once sound
  // whatever becomes of the chord: the mixer starts them on arrival, before any cancellation.
  const int group = engine::AudioSource::NewGroup();
  size_t next = 0;
  while (next < notes.size() && notes[next].delay <= 0.f) ScheduleKey(notes[next++].key, from, group);
  if (next == notes.size() || (!fixedBPM && !followsBoard)) co_return;
  // A board standing still gives the notes no spacing yet: they count from when it moves.
  while (tempo() <= 0.f) {
    if (followsBoard && !board.get()) co_return;
    co_await engine::NextFrame{};
    from = engine::AudioSource::NextFrame();
  }
  const double framesPerChartSecond = FramesPerChartSecond(tempo());
  PendingNotes pending(group);
  float due = 0.f;
  engine::SampleTime last = from;
  for (; next < notes.size(); ++next) {
    // A note never sounds before the one listed ahead of it.
    due = std::max(due, notes[next].delay);
    last = from + FramesAfter(due, framesPerChartSecond);
    ScheduleKey(notes[next].key, last, pending.group());
  }
  if (logRunTempo && followsBoard) {
    char line[64];
    std::snprintf(line, sizeof line, "sound: run chord group %d at tempo %.6f", pending.group(), tempo());
    engine::Log::Info(line);
  }
  while (engine::AudioSource::NextFrame() <= last) {
    // A miss stops the board; the notes of its last touch stop with it.
    if (followsBoard && (!board.get() || board.get()->CurrentBPM() <= 0.f)) co_return;
    co_await engine::NextFrame{};
  }
  pending.AllStarted();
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
  const engine::SampleTime now = engine::AudioSource::NextFrame();
  for (const PreviewChord& chord : previewChords_) {
    if (chord.start >= now) SoundManager::Instance()->CancelScheduled(chord.group);
  }
  previewChords_.clear();
}

void SongPlayManager::OnApplicationPause(bool paused) {
  if (paused && currentPlaySong) StopSong();
}

void SongPlayManager::ScheduleChord(const std::vector<Note>& noteList, engine::SampleTime start,
                                    double framesPerChartSecond) {
  const int group = engine::AudioSource::NewGroup();
  float due = 0.f;
  for (const Note& note : noteList) {
    due = std::max(due, note.delay);
    ScheduleKey(note.key, start + FramesAfter(due, framesPerChartSecond), group);
  }
  previewChords_.push_back({group, start});
}

engine::Coroutine SongPlayManager::PlaySongCoroutine(std::shared_ptr<const Song> song, float bpm, bool isLoop,
                                                     float delay, float playTime) {
  const std::vector<Chord>& chordList = song->chordList;
  const double framesPerChartSecond = FramesPerChartSecond(bpm);
  const double rate = engine::AudioSource::SampleRate();
  const auto lead = std::llround(kPreviewLeadSeconds * rate);
  const engine::SampleTime timeUp = FramesAfter(playTime, framesPerChartSecond);
  engine::SampleTime roundStart = engine::AudioSource::NextFrame() + std::llround((kPreviewStartSeconds + delay) * rate);
  engine::SampleTime lastChord = roundStart;
  size_t index = 0;
  currentSongPlayedTime = 0.f;
  for (;;) {
    const engine::SampleTime now = engine::AudioSource::NextFrame();
    std::erase_if(previewChords_, [now](const PreviewChord& chord) { return chord.start < now; });
    while (index < chordList.size() && chordList[index].startTime < playTime) {
      const engine::SampleTime start = roundStart + FramesAfter(chordList[index].startTime, framesPerChartSecond);
      if (start > now + lead) break;
      ScheduleChord(chordList[index++].noteList, start, framesPerChartSecond);
      lastChord = start;
    }
    // The round is over once its last chord has started, or its time is up.
    const engine::SampleTime roundEnd = index >= chordList.size() ? lastChord : roundStart + timeUp;
    currentSongPlayedTime =
        static_cast<float>(static_cast<double>(std::max(roundStart, std::min(now, roundEnd)) - roundStart) / framesPerChartSecond);
    if (now > roundEnd) {
      if (!isLoop) {
        currentPlaySong = nullptr;
        songCoroutine = {};
        co_return;
      }
      roundStart = roundEnd + std::llround(kLoopRestSeconds * rate);
      lastChord = roundStart;
      index = 0;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace emberglen
