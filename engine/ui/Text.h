#pragma once

#include <string>

#include "engine/render/TextEngine.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// Ellipsis: one line; a text wider than its rectangle (after best fit) ends in "…" at the last
// whole character that leaves room for it.
enum class HorizontalWrapMode { Wrap, Overflow, Ellipsis };

// A label. Rasterised by the backend's text engine at the size it covers on screen (fontSize ×
// canvas scale × world scale) and kept as a texture until what it shows changes.
class Text : public Graphic {
 public:
  std::string text;              // UTF-8
  std::string font = "default";  // "default" or "cjk"
  std::string language;          // picks among the CJK faces, e.g. "ja"
  float fontSize = 40.f;         // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1.f;
  // Drawn under the text, offset in eight directions; a distance of 0 draws none.
  Color outlineColor = Color::black();
  float outlineDistance = 0.f;  // canvas units
  // Shrinks the text until it fits its rectangle, down to bestFitMinSize.
  bool bestFit = false;
  float bestFitMinSize = 10.f;

  // Size of the text on one line per paragraph, in canvas units.
  float preferredWidth() const;
  // Height of the text wrapped (when wrapping) to the rectangle's width, in canvas units.
  float preferredHeight() const;
  // The size last rasterised, in output pixels (after best fit); 0 before the first draw.
  int renderedPixelSize() const { return fittedSize_; }
  // What was last rasterised: the text, or with Ellipsis its cut form.
  const std::string& renderedText() const { return shown_; }

  // Makes room for texts up to `bytes` long, so a label that cycles through known texts allocates
  // nothing when a longer one first shows.
  void ReserveText(size_t bytes);

  void Draw(UiDrawContext& context) override;

 protected:
  void OnDestroy() override;

 private:
  // Everything the bitmap depends on.
  struct Key {
    std::string text, font, language;
    int pixelSize = 0;
    float wrapWidth = 0.f;
    Vector2 fitBox;  // these two only with best fit
    int fitMinSize = 0;
    float cutWidth = 0.f;  // only with Ellipsis
    HorizontalAlign align = HorizontalAlign::Left;
    float lineSpacing = 1.f;
    bool Same(const Key& o) const;
  };
  TextRequest Request(int pixelSize, float wrapWidth) const;
  Vector2 Measure(float wrapWidthUnits) const;
  HorizontalAlign horizontalAlign() const;
  void Rerender(UiDrawContext& context, const Key& key);
  // Cuts shown_ to fit `width` pixels with an ellipsis, when it is wider.
  void Cut(ITextEngine& engine, TextRequest& request, float width);
  void Release();

  Key wanted_;
  Key rendered_;
  std::string shown_;
  TextBitmap bitmap_;
  IRenderer* bitmapOwner_ = nullptr;
  int fittedSize_ = 0;
};

}  // namespace engine
