#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawContext.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

// Keeps every draw call and clip change so tests can look at the geometry the UI produced.
class RecordingRenderer : public IRenderer {
 public:
  struct Call {
    TextureId texture = 0;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<Rect> clip;
  };

  TextureId CreateTexture(int, int, std::span<const uint8_t>) override {
    ++created;
    live.insert(next_);
    return next_++;
  }
  void UpdateTexture(TextureId, int, int, int, int, std::span<const uint8_t>) override {}
  void DestroyTexture(TextureId texture) override { live.erase(texture); }
  void BeginFrame(Color) override {}
  void SetClip(const Rect* rect) override {
    clip = rect ? std::optional<Rect>(*rect) : std::nullopt;
    clipChanges.push_back(clip);
  }
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
    calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip});
  }
  void EndFrame() override {}
  bool CaptureScreen(const std::filesystem::path&) override { return false; }
  Vector2 outputSize() const override { return {540.f, 960.f}; }

  size_t triangles() const {
    size_t n = 0;
    for (const Call& c : calls) n += c.indices.size() / 3;
    return n;
  }
  void Clear() {
    calls.clear();
    clipChanges.clear();
  }

  std::vector<Call> calls;
  std::vector<std::optional<Rect>> clipChanges;
  std::optional<Rect> clip;
  std::set<TextureId> live;
  int created = 0;

 private:
  TextureId next_ = 1000;
};

// Notes each draw in a shared journal, with the alpha it was given.
class Probe : public Graphic {
 public:
  explicit Probe(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
  void Draw(UiDrawContext& context) override {
    if (journal_) journal_->push_back(gameObject().name());
    lastAlpha = context.alpha();
    ++draws;
  }
  float lastAlpha = -1.f;
  int draws = 0;

 private:
  std::vector<std::string>* journal_;
};

// The fixture's screen is 540 x 960 and scalers fit 1080 x 1920: half a pixel per canvas unit.
inline constexpr float kScale = 0.5f;
inline constexpr float kScreenHeight = 960.f;

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  if (!parent) object->AddComponent<CanvasScaler>();
  auto* canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  if (parent) object->transform().Stretch();
  return canvas;
}

// An object whose rectangle is `r` measured from its parent's bottom-left corner.
inline GameObject* MakeChild(GameObject* parent, const std::string& name, Rect r) {
  GameObject* object = GameObject::Create(name, parent);
  RectTransform& t = object->transform();
  t.anchorMin = t.anchorMax = t.pivot = {0.f, 0.f};
  t.anchoredPosition = r.min();
  t.sizeDelta = r.size();
  return object;
}

// An output-pixel position back in canvas units.
inline Vector2 PixelToCanvas(Vector2 p) { return {p.x / kScale, (kScreenHeight - p.y) / kScale}; }

}  // namespace engine::testing
