#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Stands between the drawing systems and the backend's renderer: a frame's triangles, textures and
// clips are kept, not drawn, so the engine can tell whether the frame shows anything new before it
// spends a draw and a present on it. Textures are made and freed on the target at once; a texture
// made, updated or freed through here counts as a change, since its id may come back with other pixels.
class FrameRecorder : public IRenderer {
 public:
  explicit FrameRecorder(IRenderer& target) : target_(target) {}

  TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
  void DestroyTexture(TextureId texture) override;
  void UpdateTexture(TextureId texture, int x, int y, int w, int h, std::span<const uint8_t> rgba) override;
  void BeginFrame(Color clear) override;
  void SetClip(const Rect* pixelRect) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  // Nothing: the engine replays and presents a changed frame itself.
  void EndFrame() override {}
  bool CaptureScreen(const std::filesystem::path& pngPath) override { return target_.CaptureScreen(pngPath); }
  Vector2 outputSize() const override { return target_.outputSize(); }

  // Whether the recorded frame differs from the last one replayed.
  bool Changed() const;
  // Draws the recorded frame on the target (not presented) and keeps it as the one on screen.
  void Replay();

 private:
  struct Command {
    enum class Kind { Clip, NoClip, Draw } kind;
    TextureId texture = 0;
    Rect clip;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool operator==(const Command&) const = default;
  };
  struct Frame {
    Color clear;
    Vector2 size;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  IRenderer& target_;
  Frame recording_;
  Frame shown_;
  bool texturesChanged_ = false;
  bool anyShown_ = false;
};

}  // namespace engine
