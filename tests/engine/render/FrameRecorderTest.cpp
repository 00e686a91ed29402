/*
 * Draws small frames into a FrameRecorder and checks that Replay hands them to the target renderer
 * in order and unaltered, and that Changed tells a repeated frame from a different one. A frame
 * runs from BeginFrame through its clip and draw calls to Changed and then Replay. The comparison
 * cases draw a second frame after the first was replayed, with a new recorder for each case so
 * that none affects the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/FrameRecorder.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::RecordingRenderer;

const std::vector<Vertex> kQuad = {{{0.f, 0.f}, Color::white(), {0.f, 0.f}},
                                   {{10.f, 0.f}, Color::white(), {1.f, 0.f}},
                                   {{10.f, 10.f}, Color::white(), {1.f, 1.f}},
                                   {{0.f, 10.f}, Color::white(), {0.f, 1.f}}};
// Two triangles that share the diagonal from corner 0 to corner 2.
const std::vector<int> kQuadIndices = {0, 1, 2, 0, 2, 3};
const Rect kClip{5.f, 5.f, 20.f, 20.f};

// One frame as the UI draws it: a clipped quad, then an unclipped one with a texture.
void DrawScene(IRenderer& renderer, std::vector<Vertex> quad = kQuad, TextureId texture = 7,
               Color clear = Color::black()) {
  // Called with the defaults, this is the reference frame. A case that passes other arguments
  // differs from it in just those.
  renderer.BeginFrame(clear);
  renderer.SetClip(&kClip);
  renderer.DrawTriangles(0, quad, kQuadIndices);
  renderer.SetClip(nullptr);
  renderer.DrawTriangles(texture, quad, kQuadIndices);
}

TEST(FrameRecorder, ReplaysWhatWasDrawnInOrderWithItsClips) {
  RecordingRenderer target;
  FrameRecorder recorder(target);
  DrawScene(recorder);
  EXPECT_TRUE(target.calls.empty()) << "nothing reaches the target before the replay";
  ASSERT_TRUE(recorder.Changed()) << "the first frame is always new";
  recorder.Replay();
  // The target lists two draws and no separate clip entries: the clip in force is kept with the
  // draw it applies to.
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_EQ(target.calls[0].texture, 0u);
  EXPECT_EQ(target.calls[0].clip, kClip);
  EXPECT_EQ(target.calls[1].texture, 7u);
  EXPECT_FALSE(target.calls[1].clip.has_value());
  for (const auto& call : target.calls) {
    ASSERT_EQ(call.vertices.size(), kQuad.size());
    // Corner 2 has no zero in its position or uv, so vertices that arrived zeroed could not pass.
    EXPECT_EQ(call.vertices[2].position, kQuad[2].position);
    EXPECT_EQ(call.vertices[2].uv, kQuad[2].uv);
    EXPECT_EQ(call.indices, kQuadIndices);
  }
}

TEST(FrameRecorder, TellsASameFrameFromAnyChangeInIt) {
  struct Case {
    const char* what;
    std::function<void(FrameRecorder&)> draw;
    bool changed;
  };
  std::vector<Vertex> moved = kQuad;
  // The corner goes from 10 to 10.25, a change that a comparison of whole pixels would miss.
  moved[1].position.x += 0.25f;
  std::vector<Vertex> tinted = kQuad;
  tinted[0].color.a = 0.5f;
  const Case cases[] = {
      {"the same frame again", [](FrameRecorder& r) { DrawScene(r); }, false},
      {"a corner moved a quarter pixel", [&](FrameRecorder& r) { DrawScene(r, moved); }, true},
      {"a corner more transparent", [&](FrameRecorder& r) { DrawScene(r, tinted); }, true},
      {"another texture", [](FrameRecorder& r) { DrawScene(r, kQuad, 8); }, true},
      {"another clear colour", [](FrameRecorder& r) { DrawScene(r, kQuad, 7, Color::white()); }, true},
      {"one draw fewer",
       [](FrameRecorder& r) {
         // This frame matches the beginning of the first one and then stops, so comparing only the
         // draws it contains would call it unchanged.
         r.BeginFrame(Color::black());
         r.SetClip(&kClip);
         r.DrawTriangles(0, kQuad, kQuadIndices);
         r.SetClip(nullptr);
       },
       true},
      {"no clip around the first draw",
       [](FrameRecorder& r) {
         // The draws and textures are those of the first frame. Only the clip of the first draw
         // differs.
         r.BeginFrame(Color::black());
         r.DrawTriangles(0, kQuad, kQuadIndices);
         r.SetClip(nullptr);
         r.DrawTriangles(7, kQuad, kQuadIndices);
       },
       true},
      {"a texture made (its id may come back with other pixels)",
       [](FrameRecorder& r) {
         // The drawing that follows is identical to the first frame, so the texture calls made
         // before BeginFrame are all that can mark it as changed.
         r.DestroyTexture(r.CreateTexture(2, 2, {}));
         DrawScene(r);
       },
       true},
  };
  for (const Case& c : cases) {
    RecordingRenderer target;
    FrameRecorder recorder(target);
    DrawScene(recorder);
    // The first frame is replayed before the second is drawn, so Changed below judges the second
    // against a finished frame.
    recorder.Replay();
    c.draw(recorder);
    EXPECT_EQ(recorder.Changed(), c.changed) << c.what;
  }
}

}  // namespace
}  // namespace engine
