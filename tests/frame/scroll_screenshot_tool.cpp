// Draws a recycled song-like list and a shrinking strip in a real window and writes a PNG, so the
// dynamic scroll list can be checked by eye: scroll_screenshot_tool OUT.png [CENTRED_RECORD].
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "data/Palette.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicScroll.h"
#include "frame/PopupStyle.h"

namespace {

using namespace emberglen;
using engine::GameObject;
using engine::Vector2;

// The record behind both lists; the tiles leave the title empty because their template has no
// label for it.
struct Line {
  int number = 0;
  std::string title;
};

// Shows one record in a row built from "ShotRow". The labels are looked up by path, so the names
// here must match those the template gives its children. Rows are recycled, so each call has to
// write every label, or a row would keep the text of the record it showed before.
class LineRow : public DynamicScrollItem<Line> {
 public:
  void SetData(const Line& newData, int index, DynamicScroll<Line>* parentScroll) override {
    // The base class gets the record, the index and the list first; an override that drops this
    // call leaves the base without them.
    DynamicScrollItem<Line>::SetData(newData, index, parentScroll);
    gameObject().Find("Badge/Number")->GetComponent<engine::Text>()->text = std::to_string(newData.number);
    gameObject().Find("Title")->GetComponent<engine::Text>()->text = newData.title;
  }
};

class LineTile : public DynamicScrollItem<Line> {
 public:
  void SetData(const Line& newData, int index, DynamicScroll<Line>* parentScroll) override {
    DynamicScrollItem<Line>::SetData(newData, index, parentScroll);
    gameObject().Find("Number")->GetComponent<engine::Text>()->text = std::to_string(newData.number);
  }
};

// Registers the builders under the names that SetScroll is given later, so this must run before
// either list is filled. Each builder receives an empty root, sizes it and adds the children its
// item class looks up.
void RegisterTemplates() {
  engine::Templates::Register("ShotRow", [](GameObject& root) {
    root.transform().sizeDelta = {960.f, 150.f};
    PopupStyle::Rounded(&root, 28, Palette::Get(Hue::Card), true);
    GameObject* badge = PopupStyle::Box("Badge", &root, {90.f, 0.f}, {110.f, 110.f}, {0.f, 0.5f});
    PopupStyle::Rounded(badge, 55, Palette::Get(Hue::Ember));
    PopupStyle::Label(badge, "Number", {}, {110.f, 110.f}, 52.f, Palette::Get(Hue::ButtonLabel));
    PopupStyle::Label(&root, "Title", {80.f, 0.f}, {680.f, 110.f}, 52.f, Palette::Get(Hue::Text));
    root.AddComponent<LineRow>();
  });
  // The closing entry after the last song. It stands for no record and so has no item component,
  // which is why its text is written here and not in a SetData.
  engine::Templates::Register("ShotMore", [](GameObject& root) {
    root.transform().sizeDelta = {960.f, 150.f};
    PopupStyle::Rounded(&root, 28, Palette::Get(Hue::Violet));
    PopupStyle::Label(&root, "Text", {}, {900.f, 110.f}, 48.f, Palette::Get(Hue::Glow))->text = "More songs soon";
  });
  engine::Templates::Register("ShotTile", [](GameObject& root) {
    root.transform().sizeDelta = {220.f, 300.f};
    PopupStyle::Rounded(&root, 30, Palette::Get(Hue::Tile), true);
    PopupStyle::Label(&root, "Number", {}, {200.f, 140.f}, 96.f, Palette::Get(Hue::Ink));
    root.AddComponent<LineTile>();
  });
}

// Builds the nesting a list needs, frame over viewport over content, and tells the list which is
// which. The list comes back without records: the caller sets direction, spacing and padding first
// and calls SetScroll last.
DynamicScroll<Line>* MakeList(GameObject* canvas, const std::string& name, Vector2 position, Vector2 size) {
  GameObject* frame = PopupStyle::Box(name, canvas, position, size, {0.5f, 1.f});
  PopupStyle::Rounded(frame, 36, Palette::Get(Hue::BoardLane), true);
  auto* list = frame->AddComponent<DynamicScroll<Line>>();
  GameObject* viewport = GameObject::Create("Viewport", frame);
  viewport->transform().Stretch({0.f, 20.f});
  GameObject* content = GameObject::Create("Content", viewport);
  list->SetViewport(&viewport->transform());
  list->SetContent(&content->transform());
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: scroll_screenshot_tool OUT.png [CENTRED_RECORD]\n";
    return 2;
  }
  // Without a second argument the list is centred on index 37, far enough down that rows must have
  // been recycled to show it.
  const int centred = argc > 2 ? std::stoi(argv[2]) : 37;
  std::string error;
  auto backend = engine::CreateDesktopBackend({}, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  options.platform.dataFolder = std::filesystem::temp_directory_path() / "emberglen-scroll-shot";
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);
  RegisterTemplates();

  GameObject* canvas = GameObject::Create("Scene");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<engine::Image>()->color = Palette::Get(Hue::Board);
  PopupStyle::Label(canvas, "Heading", {0.f, 850.f}, {900.f, 120.f}, 80.f, Palette::Get(Hue::Glow))->text = "Songs";

  std::vector<Line> songs;
  const char* names[] = {"Ember Waltz", "Lantern Rain", "Glen at Dusk", "Copper Moon", "Ashen Lullaby"};
  // Numbers count from one and the vector from zero: songs[37] has number 38 and the title
  // names[37 % 5], "Glen at Dusk".
  for (int i = 0; i < 50; ++i) songs.push_back({i + 1, names[i % 5]});
  DynamicScroll<Line>* column = MakeList(canvas, "SongList", {0.f, -200.f}, {1000.f, 1100.f});
  column->contentCornerPos = ScrollContentPos::Up_Center;
  column->spacing_Y = 20.f;
  column->padding_left = column->padding_right = 20.f;
  column->fillItemSize = true;
  // Called once the layout fields are set and the songs are filled in; the move below needs the
  // records to be there.
  column->SetScroll(&songs, "ShotRow", "ShotMore");
  column->MoveScrollByIndex(centred, false);

  std::vector<Line> tiles;
  for (int i = 0; i < 12; ++i) tiles.push_back({i + 1, {}});
  DynamicScroll<Line>* strip = MakeList(canvas, "TileStrip", {0.f, -1380.f}, {1000.f, 420.f});
  strip->scrollType = ScrollType::Horizontal;
  strip->paddingByViewportSize = true;
  // As shares of the viewport, 0.5 on each side leaves half its width free before the first tile
  // and after the last, so even those two can come to rest in the middle.
  strip->padding_left_ratio = strip->padding_right_ratio = 0.5f;
  strip->spacing_X = 30.f;
  strip->shrinkItemOutFocus = true;
  strip->minShrinkSize = 0.6f;
  strip->snapItemToCenter = true;
  // No closing template is named here, unlike for the songs, so the strip holds its 12 tiles
  // alone.
  strip->SetScroll(&tiles, "ShotTile");
  strip->MoveScrollByIndex(4, false);

  // Frame 20 leaves the lists time to lay out, shrink and snap before the picture is taken, and
  // running 21 frames makes sure it is reached.
  game.ScheduleScreenshot(20, argv[1]);
  game.Run(21);
  return std::filesystem::exists(argv[1]) ? 0 : 1;
}
