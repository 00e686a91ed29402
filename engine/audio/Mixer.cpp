/*
 * Turns posted commands into voices and sums them into one stereo buffer per Mix call. A play goes
 * from the ring through Apply and Schedule, either straight into a voice slot or into the waiting
 * table, from which StartDue takes it once its frame falls inside the buffer. It holds one count
 * on its clip from before it is posted until it ends, is cut, cancelled or dropped, and whichever
 * path ends it must give back exactly that one.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Mixer::SoftLimit(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kLimiterKnee) return sample;
  // u / (1 + u) bends like tanh but approaches full scale slowly enough that no float sum of 64
  // loud notes lands on it.
  const float headroom = 1.f - kLimiterKnee;
  // A sum of 1.0 gives over = 0.25 / 0.25 = 1 and comes out as 0.875; a sum of 2.0 gives over = 5
  // and about 0.958.
  const float over = (magnitude - kLimiterKnee) / headroom;
  const float bent = kLimiterKnee + headroom * over / (1.f + over);
  return std::copysign(bent, sample);
}

void Mixer::Play(MixerClip& clip, float volume, int sourceId, SampleTime start, int group) {
  // Counted before the push: once the command is in the ring, the audio thread may finish the play
  // and subtract at any moment.
  clip.voices.fetch_add(1, std::memory_order_relaxed);
  Command command;
  command.kind = Command::Kind::Play;
  command.clip = &clip;
  // Folding the 16-bit scale into the gain leaves one multiplication per sample: at volume 1, a
  // sample of 16384 adds 0.5.
  command.gain = std::clamp(volume, 0.f, 1.f) / 32768.f;
  command.sourceId = sourceId;
  command.group = group;
  command.start = start;
  if (commands_.Push(command)) return;
  clip.voices.fetch_sub(1, std::memory_order_release);
  dropped_.fetch_add(1, std::memory_order_relaxed);
}

void Mixer::CancelScheduled(int group) {
  // Ungrouped plays carry group 0, so letting it through would cancel all of them that are
  // waiting.
  if (group == 0) return;
  Command command;
  command.kind = Command::Kind::Cancel;
  command.group = group;
  Post(command);
}

void Mixer::Stop(int sourceId) {
  Command command;
  command.kind = Command::Kind::Stop;
  command.sourceId = sourceId;
  Post(command);
}

void Mixer::Post(const Command& command) {
  // The ring fills only while the audio thread stands still; the main thread never waits for it.
  if (!commands_.Push(command)) dropped_.fetch_add(1, std::memory_order_relaxed);
}

void Mixer::Release(Voice& voice) {
  voice.clip->voices.fetch_sub(1, std::memory_order_release);
  voice.clip = nullptr;
}

void Mixer::Apply(const Command& command) {
  switch (command.kind) {
    case Command::Kind::Play:
      // Mix has already moved next_ to the buffer's end while mixed_ is still its first frame, so
      // the two bound the buffer being built.
      Schedule(command, mixed_, next_.load(std::memory_order_relaxed));
      return;
    case Command::Kind::Cancel:
    case Command::Kind::Stop: {
      const bool cancel = command.kind == Command::Kind::Cancel;
      const auto matches = [&](const Voice& v) {
        return cancel ? v.group == command.group : v.sourceId == command.sourceId;
      };
      // Closes the gaps in place and keeps the order of the remaining plays. Only a stop goes on
      // to the sounding voices.
      int kept = 0;
      for (int i = 0; i < scheduledCount_; ++i) {
        if (matches(scheduled_[i])) Release(scheduled_[i]);
        else scheduled_[kept++] = scheduled_[i];
      }
      scheduledCount_ = kept;
      if (cancel) return;
      for (Voice& voice : voices_) {
        if (voice.clip && matches(voice)) Release(voice);
      }
      return;
    }
  }
}

void Mixer::Schedule(const Command& command, SampleTime first, SampleTime end) {
  Voice entry{command.clip, 0, command.gain, command.sourceId, command.group, command.start};
  // Plays that arrive after the group's timing was set take on its delay here; those already
  // waiting were moved by Start.
  if (entry.group != 0) entry.start += LatenessOf(entry.group);
  if (entry.start < end) {
    Start(entry, first);
    return;
  }
  if (scheduledCount_ == kScheduled) {
    command.clip->voices.fetch_sub(1, std::memory_order_release);
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  scheduled_[scheduledCount_++] = entry;
}

const Mixer::LateGroup* Mixer::FindGroup(int group) const {
  for (const LateGroup& late : lateGroups_) {
    if (late.group == group) return &late;
  }
  return nullptr;
}

SampleTime Mixer::LatenessOf(int group) const {
  const LateGroup* late = FindGroup(group);
  return late ? late->frames : 0;
}

void Mixer::Start(Voice entry, SampleTime first) {
  // The group's first play to start sets its timing: when it starts late, so do the rest, keeping
  // their spacing. A later play that misses its frame on its own (it arrived a buffer after the
  // others) starts at once and moves nothing, or the notes would drift from the one already heard.
  if (entry.group != 0 && !FindGroup(entry.group)) {
    // With first = 1000 and a play due at 900, the lateness is 100: a waiting play at 1400 moves
    // to 1500 and still follows by 500 frames. A lateness of 0 is recorded too, so that a later
    // straggler cannot set the timing again.
    const SampleTime lateness = std::max<SampleTime>(0, first - entry.start);
    lateGroups_[static_cast<size_t>(nextLateGroup_)] = {entry.group, lateness};
    // The oldest record is overwritten once the table is full; a group forgotten this way has its
    // timing set anew by its next play to start.
    nextLateGroup_ = (nextLateGroup_ + 1) % kLateGroups;
    for (int i = 0; lateness > 0 && i < scheduledCount_; ++i) {
      if (scheduled_[i].group == entry.group) scheduled_[i].start += lateness;
    }
  }
  // A play whose frame went by before it arrived starts at once, whole.
  entry.start = std::max(entry.start, first);
  Voice& voice = FreeVoice();
  voice = entry;
  startOffsets_[static_cast<size_t>(&voice - voices_.data())] = static_cast<int>(entry.start - first);
}

// On equal start frames the lowest slot gives way. The slot's old contents remain apart from the
// clip, so the caller must overwrite all of it.
Mixer::Voice& Mixer::FreeVoice() {
  Voice* oldest = &voices_[0];
  for (Voice& voice : voices_) {
    if (!voice.clip) return voice;
    if (voice.start < oldest->start) oldest = &voice;
  }
  Release(*oldest);
  return *oldest;
}

void Mixer::StartDue(SampleTime first, SampleTime end) {
  int kept = 0;
  for (int i = 0; i < scheduledCount_; ++i) {
    Voice& entry = scheduled_[i];
    if (entry.start >= end) {
      scheduled_[kept++] = entry;
      continue;
    }
    // A waiting play was stored with a frame at or past an earlier buffer's end, so it is not late
    // here, and Start shifts no entries while this loop compacts the table.
    Start(entry, first);
  }
  scheduledCount_ = kept;
}

bool Mixer::MixVoice(Voice& voice, float* out, int offset, int frames) {
  const size_t total = voice.clip->frames();
  const int16_t* samples = voice.clip->samples.data();
  const float gain = voice.gain;
  size_t position = voice.position;
  if (voice.clip->channels == 1) {
    for (int i = offset; i < frames && position < total; ++i, ++position) {
      const float sample = static_cast<float>(samples[position]) * gain;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
    }
  } else {
    for (int i = offset; i < frames && position < total; ++i, ++position) {
      out[2 * i] += static_cast<float>(samples[2 * position]) * gain;
      out[2 * i + 1] += static_cast<float>(samples[2 * position + 1]) * gain;
    }
  }
  voice.position = position;
  // A clip whose last frame lands on the buffer's edge counts as ended now, not one buffer later.
  return position < total;
}

void Mixer::Mix(float* out, int frames) {
  const SampleTime first = mixed_;
  const SampleTime end = first + frames;
  next_.store(end, std::memory_order_release);
  // Must come before the commands are applied, since Start writes offsets from there as well as
  // from StartDue. Voices carried over from the last buffer keep 0.
  startOffsets_.fill(0);
  Command command;
  while (commands_.Pop(command)) Apply(command);
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.f);
  // Runs after the ring is drained, so a cancellation or stop taken in this buffer still catches
  // waiting plays due in it.
  StartDue(first, end);
  for (size_t v = 0; v < voices_.size(); ++v) {
    Voice& voice = voices_[v];
    if (voice.clip && !MixVoice(voice, out, startOffsets_[v], frames)) Release(voice);
  }
  for (int i = 0; i < frames * kChannels; ++i) out[i] = SoftLimit(out[i]);
  mixed_ = end;
}

}  // namespace engine
