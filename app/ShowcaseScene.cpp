/*
 * Builds a demonstration scene in code: a title, four animated tiles, one phrase in eight
 * languages and a scrolling list of tappable rows. Registration only hands BuildShowcase to the
 * scene manager, which builds the scene through it. BuildShowcase makes the canvas and background,
 * then passes the canvas to one builder for each block. The blocks share no state beyond that
 * canvas and the palette.
 */
#include "app/ShowcaseScene.h"

#include <array>
#include <string>

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"

namespace emberglen::app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;


// One row of the language panel: the language's own name, the phrase, and the code given to both
// Text components.
struct LanguageLine {
  const char* label;
  const char* line;
  const char* language;
};

// The panel's row spacing is worked out for eight entries; adding one means changing the layout in
// BuildLanguages too.
constexpr std::array<LanguageLine, 8> kLanguages = {{
    {"English", "Play the song", "en"},
    {"한국어", "노래를 연주하세요", "ko"},
    {"日本語", "曲を演奏しよう", "ja"},
    {"繁體中文", "演奏這首歌曲", "zh-Hant"},
    {"Tiếng Việt", "Chơi bài hát", "vi"},
    {"Bahasa Indonesia", "Mainkan lagunya", "id"},
    {"Português", "Toque a música", "pt"},
    {"ไทย", "เล่นเพลงนี้", "th"},
}};

// Adds a Text to an object that already has its place and size. Raycasts are turned off so that a
// label lying over a button does not take its taps.
Text* Label(GameObject* o, std::string text, float size, Color color, engine::TextAnchor alignment) {
  Text* label = o->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

void BuildHeader(GameObject* canvas) {
  GameObject* title = PopupStyle::Box("Title", canvas, {0.f, -110.f}, {1000.f, 170.f}, {0.5f, 1.f});
  Text* label = Label(title, "Emberglen", 120.f, Palette::Get(Hue::Glow), engine::TextAnchor::MiddleCenter);
  label->outlineColor = Palette::Get(Hue::ShowcaseOutline);
  label->outlineDistance = 4.f;
  GameObject* subtitle = PopupStyle::Box("Subtitle", canvas, {0.f, -290.f}, {1000.f, 60.f}, {0.5f, 1.f});
  Label(subtitle, "engine showcase", 44.f, Palette::Get(Hue::Mist), engine::TextAnchor::MiddleCenter);
}

// Four columns of tiles, each showing one kind of motion the engine animates.
void BuildTiles(GameObject* canvas) {
  GameObject* lane = PopupStyle::Box("Tiles", canvas, {0.f, -410.f}, {1000.f, 440.f}, {0.5f, 1.f});
  const std::array<const char*, 4> names = {"Rotate", "Fade", "Pulse", "Fill"};
  for (int i = 0; i < 4; ++i) {
    // Centres run -375, -125, 125, 375. With tiles 200 wide that leaves 50 between neighbours, and
    // the outer edges at 475 either side stay inside the lane's 1000.
    const float x = -375.f + 250.f * static_cast<float>(i);
    // The card carries its shadow, so the shadow turns and grows with it.
    GameObject* tile = PopupStyle::Box(names[i], lane, {x, 0.f}, {200.f, 360.f});
    // 36 larger than the card both ways, which is 18 on each side, the same 18 passed to
    // SoftShadow below. The offset then moves it right and down.
    GameObject* shadow = PopupStyle::Box("Shadow", tile, {8.f, -14.f}, {236.f, 396.f});
    Image* soft = shadow->AddComponent<Image>();
    soft->sprite = engine::GeneratedSprites::Get().SoftShadow(28, 18);
    soft->type = Image::Type::Sliced;
    soft->color = Color::black().WithAlpha(0.45f);
    soft->raycastTarget = false;

    GameObject* card = PopupStyle::Box("Face", tile, {}, {200.f, 360.f});
    Image* face = PopupStyle::Rounded(card, 28, Color::white(), true);
    GameObject* caption = PopupStyle::Box("Caption", card, {0.f, 40.f}, {200.f, 50.f}, {0.5f, 0.f});
    Label(caption, names[i], 34.f, Palette::Get(Hue::Night), engine::TextAnchor::MiddleCenter);

    switch (i) {
      case 0:
        // Linear easing keeps the speed even where one turn meets the next; any other ease would
        // show a hitch every 4 seconds.
        engine::DOLocalRotate(tile->transform(), 360.f, 4.f).SetEase(engine::Ease::Linear).SetLoops(-1);
        break;
      case 1:
        // Fades the face image alone, so the caption and the shadow keep their strength.
        engine::DOFade(*face, 0.25f, 1.2f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 2:
        // OutBack overshoots before it settles, so the tile briefly grows past 1.12. At 1.12 it is
        // 224 wide, still within its 250 column.
        engine::DOScale(tile->transform(), 1.12f, 0.6f).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      default: {
        GameObject* ring = PopupStyle::Box("Ring", card, {0.f, 30.f}, {150.f, 150.f});
        Image* fill = ring->AddComponent<Image>();
        fill->sprite = engine::GeneratedSprites::Get().Circle(150);
        fill->color = Palette::Get(Hue::Ember);
        // Filled draws only the part of the circle that fillAmount covers, as a wedge starting
        // from the top.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Radial360;
        fill->fillOrigin = Image::Radial360Top;
        fill->raycastTarget = false;
        // Empties the circle over 2 seconds and, by the yoyo loop, fills it again over the next 2.
        engine::Tweens::To(fill->fillAmount, 0.f, 2.f, *fill).SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
      }
    }
  }
}

void BuildLanguages(GameObject* canvas) {
  GameObject* panel = PopupStyle::Box("Languages", canvas, {0.f, -920.f}, {1000.f, 620.f}, {0.5f, 1.f});
  PopupStyle::Rounded(panel, 36, Palette::Get(Hue::ShowcasePanel), true);
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    // Rows run from 245 down to -245, so the eight are centred on the panel. The step of 70 leaves
    // 6 between boxes 64 high.
    const float y = 245.f - 70.f * static_cast<float>(i);
    GameObject* name = PopupStyle::Box("Language", panel, {-260.f, y}, {420.f, 64.f});
    Text* label = Label(name, kLanguages[i].label, 36.f, Palette::Get(Hue::Mist), engine::TextAnchor::MiddleLeft);
    // Set for each label, because the panel mixes scripts whatever language the game itself runs
    // in.
    label->language = kLanguages[i].language;
    GameObject* line = PopupStyle::Box("Line", panel, {200.f, y}, {540.f, 64.f});
    Text* text = Label(line, kLanguages[i].line, 42.f, Color::white(), engine::TextAnchor::MiddleLeft);
    text->language = kLanguages[i].language;
  }
}

// A list longer than its window: drag it, fling it, pull it past an edge.
void BuildScrollList(GameObject* canvas) {
  GameObject* view = PopupStyle::Box("SongList", canvas, {0.f, 40.f}, {1000.f, 330.f}, {0.5f, 0.f});
  PopupStyle::Rounded(view, 36, Palette::Get(Hue::ShowcasePanel), true);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;

  GameObject* viewport = PopupStyle::Box("Viewport", view, {}, {});
  viewport->transform().Stretch({20.f, 20.f});
  GameObject* content = GameObject::Create("Content", viewport);
  // Anchored along the viewport's top edge with the pivot on top, so the content's height extends
  // downwards and the list opens at its first row.
  content->transform().anchorMin = {0.f, 1.f};
  content->transform().anchorMax = {1.f, 1.f};
  content->transform().pivot = {0.5f, 1.f};
  constexpr int kRows = 24;
  constexpr float kRowHeight = 110.f;
  // The zero width adds nothing to the anchored width. The height is 24 rows of 110, or 2640,
  // against a list only 330 high, which is what gives it room to scroll.
  content->transform().sizeDelta = {0.f, kRows * kRowHeight};
  scroll->SetViewport(&viewport->transform());
  scroll->SetContent(&content->transform());

  for (int i = 0; i < kRows; ++i) {
    GameObject* row = GameObject::Create("Row", content);
    row->transform().anchorMin = {0.f, 1.f};
    row->transform().anchorMax = {1.f, 1.f};
    row->transform().pivot = {0.5f, 1.f};
    // Rows are placed by hand, with no layout component: row 0 at 0, row 1 at -110, row 23 at
    // -2530. A change to the row height moves both these and the content's size.
    row->transform().anchoredPosition = {0.f, -kRowHeight * static_cast<float>(i)};
    // 20 narrower than the content and 14 shorter than the row step, which leaves the gaps between
    // rows.
    row->transform().sizeDelta = {-20.f, kRowHeight - 14.f};
    Image* back = PopupStyle::Rounded(row, 22, i % 2 ? Palette::Get(Hue::ShowcaseRow) : Palette::Get(Hue::ShowcaseRowAlt), true);
    auto* button = row->AddComponent<engine::Button>();
    // Holds the image of its own row by pointer, so each tap flashes only the row that was hit.
    // The two colour changes are appended, so the slow one waits for the quick one.
    button->onClick.AddListener([back] {
      engine::Sequence::Create()
          .Append(engine::DOColor(*back, Palette::Get(Hue::Ember), 0.08f))
          .Append(engine::DOColor(*back, Palette::Get(Hue::ShowcaseRow), 0.4f));
    });
    GameObject* label = PopupStyle::Box("Label", row, {40.f, 0.f}, {800.f, 80.f}, {0.f, 0.5f});
    // With the pivot on the left edge, the x of 40 is where the text starts rather than the middle
    // of the box.
    label->transform().pivot = {0.f, 0.5f};
    Label(label, "Song " + std::to_string(i + 1), 40.f, Color::white(), engine::TextAnchor::MiddleLeft);
  }
}

void BuildShowcase() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  // Created before the other blocks, so it is the canvas's first child and they come after it.
  GameObject* background = GameObject::Create("Background", canvas);
  background->transform().Stretch();
  Image* back = background->AddComponent<Image>();
  back->color = Palette::Get(Hue::Night);
  // Touches on empty space are not caught by the backdrop.
  back->raycastTarget = false;
  BuildHeader(canvas);
  BuildTiles(canvas);
  BuildLanguages(canvas);
  BuildScrollList(canvas);
}

}  // namespace

void RegisterShowcaseScene() { engine::SceneManager::Register(kShowcaseScene, BuildShowcase); }

}  // namespace emberglen::app
