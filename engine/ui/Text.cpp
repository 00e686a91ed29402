/*
 * Draws a string as one textured quad, with offset copies beneath it for an outline, and
 * rasterises only when its inputs change. Draw fills wanted_ from the public fields and compares
 * it with rendered_; a difference runs Rerender, which frees the old texture, chooses a size, cuts
 * the text if asked and keeps the new bitmap. The preferred sizes are measured separately, from
 * the canvas scale, and leave that cached state alone.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {
namespace {

// Rounds to the nearest pixel but never below 1, so 0.3 still gives 1.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

constexpr std::string_view kEllipsis = "\u2026";

// Where each UTF-8 character of `text` starts, and its end.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx; a byte of another form starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  // With the end added, starts[n] is the byte length of the first n characters, for n from 0 to
  // all of them. The bytes 61 C3 A9, two characters, give 0, 1, 3.
  starts.push_back(text.size());
  return starts;
}

}  // namespace

// Colours and outline are not part of the key: they are applied to the quads, so fading a label
// needs no new bitmap. The strings are compared last, after the cheaper numbers.
bool Text::Key::Same(const Key& o) const {
  return pixelSize == o.pixelSize && wrapWidth == o.wrapWidth && fitBox == o.fitBox &&
         fitMinSize == o.fitMinSize && cutWidth == o.cutWidth && align == o.align && lineSpacing == o.lineSpacing && text == o.text &&
         font == o.font && language == o.language;
}

HorizontalAlign Text::horizontalAlign() const {
  // The enum runs in rows of three, so the remainder is the column and, in Draw, the quotient is
  // the row: LowerCenter is 7, column 1, row 2.
  switch (static_cast<int>(alignment) % 3) {
    case 1:
      return HorizontalAlign::Center;
    case 2:
      return HorizontalAlign::Right;
    default:
      return HorizontalAlign::Left;
  }
}

TextRequest Text::Request(int pixelSize, float wrapWidth) const {
  TextRequest request;
  request.text = text;
  request.font = font;
  request.language = language;
  request.pixelSize = pixelSize;
  request.wrapWidth = wrapWidth;
  request.align = horizontalAlign();
  request.lineSpacing = lineSpacing;
  return request;
}

// Measures at the rounded pixel size and scales back to canvas units; without a canvas the scale
// is 1.
Vector2 Text::Measure(float wrapWidthUnits) const {
  const Canvas* c = canvas();
  const float scale = c ? c->scaleFactor() : 1.f;
  const TextRequest request = Request(PixelSize(fontSize * scale), wrapWidthUnits * scale);
  return Engine::Get().backend().text().Measure(request) / scale;
}

float Text::preferredWidth() const { return Measure(0.f).x; }

float Text::preferredHeight() const {
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  return Measure(wrap ? transform().rect().width : 0.f).y;
}

// The text is copied from one of these strings to the next on its way to the screen, so each needs
// the room.
void Text::ReserveText(size_t bytes) {
  text.reserve(bytes);
  wanted_.text.reserve(bytes);
  rendered_.text.reserve(bytes);
  shown_.reserve(bytes);
}

void Text::Draw(UiDrawContext& context) {
  const Vector2 scale = context.pixelScale();
  const Rect& rect = context.rect();
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  // Filling the wanted key in place reuses its strings' storage, so a steady frame allocates nothing.
  wanted_.text = text;
  wanted_.font = font;
  wanted_.language = language;
  wanted_.pixelSize = PixelSize(fontSize * scale.y);
  // Whole pixels keep tiny layout changes from forcing a new bitmap: widths of 200.2 and 200.8
  // both give 200. Modes that are off store 0, so resizing the rectangle does not disturb them.
  wanted_.wrapWidth = wrap ? std::floor(rect.width * scale.x) : 0.f;
  wanted_.fitBox = bestFit ? Vector2{std::floor(rect.width * scale.x), std::floor(rect.height * scale.y)} : Vector2{};
  wanted_.fitMinSize = bestFit ? PixelSize(bestFitMinSize * scale.y) : 0;
  const bool cut = horizontalOverflow == HorizontalWrapMode::Ellipsis;
  wanted_.cutWidth = cut ? std::floor(rect.width * scale.x) : 0.f;
  wanted_.align = horizontalAlign();
  wanted_.lineSpacing = lineSpacing;
  if (!wanted_.Same(rendered_)) Rerender(context, wanted_);
  // Empty text has no texture, and a zero scale would break the divisions below.
  if (bitmap_.texture == 0 || scale.x <= 0.f || scale.y <= 0.f) return;

  const float w = static_cast<float>(bitmap_.width) / scale.x;
  const float h = static_cast<float>(bitmap_.height) / scale.y;
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const float x = column == 0 ? rect.x : column == 1 ? rect.center().x - w * 0.5f : rect.xMax() - w;
  // Local y points up, so the top row hangs from yMax.
  const float y = row == 0 ? rect.yMax() - h : row == 1 ? rect.center().y - h * 0.5f : rect.y;

  Vector2 corners[4] = {context.LocalToPixels({x, y + h}), context.LocalToPixels({x + w, y + h}),
                        context.LocalToPixels({x + w, y}), context.LocalToPixels({x, y})};
  if (context.axisAligned()) {
    // Whole-pixel placement keeps glyphs as sharp as they were rasterised.
    const Vector2 snap{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
    for (Vector2& c : corners) c += snap;
  }
  static constexpr Vector2 kUv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
  auto quad = [&](Vector2 offset, Color tint) {
    int first = 0;
    for (int i = 0; i < 4; ++i) {
      const int v = context.AddPixelVertex(corners[i] + offset, tint, kUv[i]);
      if (i == 0) first = v;
    }
    context.AddTriangle(first, first + 1, first + 2);
    context.AddTriangle(first, first + 2, first + 3);
  };

  context.BeginMesh(bitmap_.texture);
  // The outline goes first so that the text covers it. The diagonal factor is 1/√2, which puts all
  // eight copies at the same distance.
  if (outlineDistance > 0.f) {
    static constexpr float kDiagonal = 0.70710678f;
    static constexpr Vector2 kDirections[8] = {
        {1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f},
        {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
    const float distance = outlineDistance * scale.y;
    // The outline fades with the text: alphas of 0.8 and 0.5 give 0.4.
    const Color outline = context.Tint(outlineColor.WithAlpha(outlineColor.a * color.a));
    for (const Vector2& d : kDirections) quad(d * distance, outline);
  }
  quad({}, context.Tint(color));
}

void Text::Rerender(UiDrawContext& context, const Key& key) {
  Release();
  // Recorded before the early return, so an empty label is not redone on every draw.
  rendered_ = key;
  fittedSize_ = 0;
  shown_.clear();
  if (key.text.empty()) return;
  TextRequest request = Request(key.pixelSize, key.wrapWidth);
  ITextEngine& engine = context.textEngine();
  if (bestFit && key.fitBox.y > 0.f) {
    // The largest size between the minimum and the wanted one that fits the rectangle.
    auto fits = [&](int size) {
      request.pixelSize = size;
      const Vector2 m = engine.Measure(request);
      return m.x <= key.fitBox.x && m.y <= key.fitBox.y;
    };
    // Binary search for the largest fitting size. The minimum is never tested: if even that is too
    // big, it is used anyway. From 10 to 40 with 22 the largest that fits, it tries 25, 17, 21,
    // 23, 22.
    int lo = std::min(key.pixelSize, key.fitMinSize);
    int hi = key.pixelSize;
    if (!fits(hi)) {
      while (lo < hi) {
        // Rounding up matters: with hi = lo + 1, rounding down would pick lo again and never end.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
      }
      hi = lo;
    }
    // The last size tried may have been one that failed, so the result is set again.
    request.pixelSize = hi;
  }
  fittedSize_ = request.pixelSize;
  shown_ = key.text;
  if (key.cutWidth > 0.f) Cut(engine, request, key.cutWidth);
  request.text = shown_;
  bitmap_ = engine.Render(request, context.renderer());
  bitmapOwner_ = &context.renderer();
}

void Text::Cut(ITextEngine& engine, TextRequest& request, float width) {
  request.text = shown_;
  if (engine.Measure(request).x <= width) return;
  // A copy is needed because each try overwrites shown_.
  const std::string whole = shown_;
  const std::vector<size_t> starts = CharacterStarts(whole);
  // The most characters that fit with the ellipsis after them; none leaves the ellipsis alone.
  auto fits = [&](size_t count) {
    shown_.assign(whole, 0, starts[count]);
    while (!shown_.empty() && shown_.back() == ' ') shown_.pop_back();
    shown_ += kEllipsis;
    request.text = shown_;
    return engine.Measure(request).x <= width;
  };
  size_t lo = 0, hi = starts.size() - 1;
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  // Rebuilds shown_ for the chosen count, since the last try may have been too wide. "Hello world"
  // cut at 6 characters loses its trailing space and becomes "Hello…".
  fits(lo);
}

// Clearing bitmap_ means a repeated call does not destroy the same texture twice.
void Text::Release() {
  // The renderer belongs to the engine's backend; after shutdown the texture went with it.
  if (bitmap_.texture != 0 && Engine::Exists()) bitmapOwner_->DestroyTexture(bitmap_.texture);
  bitmap_ = {};
  bitmapOwner_ = nullptr;
}

void Text::OnDestroy() { Release(); }

}  // namespace engine
