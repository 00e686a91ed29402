/*
 * Records a frame as a command list plus two shared buffers of vertices and indices. BeginFrame
 * empties the recording, SetClip and DrawTriangles append to it, Changed compares it with the last
 * frame replayed, and Replay sends it to the target and swaps the two. After that swap recording_
 * holds an older frame, so BeginFrame has to run before anything more is recorded.
 */
#include "engine/render/FrameRecorder.h"

#include <cstring>
#include <utility>

namespace engine {
namespace {

// Vertices are plain floats without padding, so equal bytes are equal pictures.
static_assert(sizeof(Vertex) == 8 * sizeof(float));

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty check comes before memcmp because data() of an empty vector may be null.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

TextureId FrameRecorder::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  // Commands hold only texture ids, so new pixels under the same id would not show in Changed;
  // this flag stands in for that comparison until the next Replay.
  texturesChanged_ = true;
  return target_.CreateTexture(width, height, rgba);
}

void FrameRecorder::DestroyTexture(TextureId texture) {
  texturesChanged_ = true;
  target_.DestroyTexture(texture);
}

void FrameRecorder::UpdateTexture(TextureId texture, int x, int y, int w, int h, std::span<const uint8_t> rgba) {
  texturesChanged_ = true;
  target_.UpdateTexture(texture, x, y, w, h, rgba);
}

void FrameRecorder::BeginFrame(Color clear) {
  recording_.clear = clear;
  // Kept with the frame so that a resized output counts as a change even when the commands are the
  // same.
  recording_.size = target_.outputSize();
  recording_.commands.clear();
  recording_.vertices.clear();
  recording_.indices.clear();
}

void FrameRecorder::SetClip(const Rect* pixelRect) {
  recording_.commands.push_back({pixelRect ? Command::Kind::Clip : Command::Kind::NoClip, 0,
                                 pixelRect ? *pixelRect : Rect{}});
}

void FrameRecorder::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  // The offsets are taken before the data is appended. After a first draw of 4 vertices and 6
  // indices, the second gets firstVertex 4 and firstIndex 6. Indices are stored as given, relative
  // to their own draw's vertices, which is how Replay passes them on.
  recording_.commands.push_back({Command::Kind::Draw, texture, Rect{}, recording_.vertices.size(), vertices.size(),
                                 recording_.indices.size(), indices.size()});
  recording_.vertices.insert(recording_.vertices.end(), vertices.begin(), vertices.end());
  recording_.indices.insert(recording_.indices.end(), indices.begin(), indices.end());
}

bool FrameRecorder::Changed() const {
  // The cheap tests come first; the buffers are compared only when all else is equal. Until a
  // first Replay there is no shown frame to match, so the answer is true.
  return !anyShown_ || texturesChanged_ || recording_.clear != shown_.clear || recording_.size != shown_.size ||
         recording_.commands != shown_.commands || !SameBytes(recording_.vertices, shown_.vertices) ||
         !SameBytes(recording_.indices, shown_.indices);
}

void FrameRecorder::Replay() {
  target_.BeginFrame(recording_.clear);
  for (const Command& command : recording_.commands) {
    switch (command.kind) {
      case Command::Kind::Clip:
        target_.SetClip(&command.clip);
        break;
      case Command::Kind::NoClip:
        target_.SetClip(nullptr);
        break;
      case Command::Kind::Draw:
        target_.DrawTriangles(command.texture,
                              std::span(recording_.vertices).subspan(command.firstVertex, command.vertexCount),
                              std::span(recording_.indices).subspan(command.firstIndex, command.indexCount));
        break;
    }
  }
  // Swapped rather than copied: the next frame records into the old buffers without allocating.
  std::swap(recording_, shown_);
  texturesChanged_ = false;
  anyShown_ = true;
}

}  // namespace engine
