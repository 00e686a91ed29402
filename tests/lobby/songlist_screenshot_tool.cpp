// Draws the lobby's song panel in a real window from the shipped tables and writes a PNG, so the
// cards and the tab bar can be checked by eye:
//   songlist_screenshot_tool OUT.png TAB [--preview] [--updated] [--scroll N] [--size WxH]
// TAB is Music, New, Popular or Favorite. --preview starts the second card's preview, --updated
// opens the updated-songs popup over the panel, and --scroll centres list item N.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/GameDataManager.h"
#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupManager.h"
#include "frame/PopupStyle.h"
#include "lobby/LobbySongButton.h"
#include "lobby/PopupShowUpdatedSongs.h"
#include "lobby/SongListScroll.h"

namespace {

using namespace emberglen;

struct Request {
  std::filesystem::path out;
  SongListTapType tab = SongListTapType::Music;
  bool preview = false;
  bool updated = false;
  int scrollTo = -1;
  int width = 1080;
  int height = 1920;
};

bool Parse(int argc, char** argv, Request& request) {
  if (argc < 3 || !TryParseSongListTapType(argv[2], request.tab)) return false;
  request.out = argv[1];
  for (int i = 3; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--preview") {
      request.preview = true;
    } else if (flag == "--updated") {
      request.updated = true;
    } else if (flag == "--scroll" && i + 1 < argc) {
      request.scrollTo = std::atoi(argv[++i]);
    } else if (flag == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &request.width, &request.height) != 2) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Some progress, so the cards show every state: tiers, a favourite, part-paid adverts.
void PlayAWhile() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  player->SetSongTier(0, 3);
  player->SetSongTier(1, 5);
  player->SetSongTier(2, 1);
  for (const int id : {1, 4, 12}) player->AddFavoriteSong(id);
  for (const auto& [id, song] : GameDataManager::Instance()->songs) {
    if (song->unlock == UnlockType::AD && song->price > 1) {
      player->GainSongCollect(id, 1);
      break;
    }
  }
}

// A stand-in for the lobby's header above the panel.
void BuildBackdrop(engine::GameObject* canvas) {
  canvas->AddComponent<engine::Image>()->color = Palette::Get(Hue::Board);
  engine::Text* title =
      PopupStyle::Label(canvas, "Heading", {0.f, -110.f}, {900.f, 140.f}, 96.f, Palette::Get(Hue::Glow));
  title->transform().SetAnchorPoint({0.5f, 1.f});
  title->transform().anchoredPosition = {0.f, -40.f};
  title->text = "Emberglen";
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  if (!Parse(argc, argv, request)) {
    std::cerr << "usage: songlist_screenshot_tool OUT.png Music|New|Popular|Favorite [--preview] [--updated]"
                 " [--scroll N] [--size WxH]\n";
    return 2;
  }
  std::string error;
  engine::DesktopOptions window;
  window.width = request.width;
  window.height = request.height;
  // Each frame is a fiftieth of a second of the game's clock, however fast it is drawn.
  window.fixedStep = 1.0 / 50;
  auto backend = engine::CreateDesktopBackend(window, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  // Beside the picture, so runs side by side never share a preferences store.
  options.platform.dataFolder = request.out.parent_path() / (request.out.stem().string() + "-data");
  std::error_code ignored;
  std::filesystem::remove_all(options.platform.dataFolder, ignored);
  options.platform.language = "en";
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);
  PlayAWhile();
  PopupManager::Instance();

  engine::GameObject* canvas = engine::GameObject::Create("Lobby");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<DynamicCanvasScaler>();
  BuildBackdrop(canvas);
  engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
  panel->transform().Stretch();
  panel->transform().sizeDelta = {0.f, -220.f};
  panel->transform().anchoredPosition = {0.f, -110.f};
  SongListScroll* list = SongListScroll::Create(panel);
  list->currentTapType = request.tab;

  // The list lays its cards once the window's size is known; on a loaded machine that can take
  // more than the first frames.
  constexpr int kSetUpFrames = 3;
  constexpr int kMaxFrames = 1000;
  for (int i = 0; i < kSetUpFrames; ++i) game.Step();
  for (int i = 0; i < kMaxFrames && !list->GetSongButton(1); ++i) game.Step();
  if (request.scrollTo >= 0) list->MoveScrollByIndex(request.scrollTo, false);
  if (request.preview) {
    if (LobbySongButton* card = list->GetSongButton(1)) card->PlaySong();
  }
  if (request.updated) {
    std::vector<std::shared_ptr<SongData>> fresh;
    for (const auto& [id, song] : GameDataManager::Instance()->songs) {
      if (id >= static_cast<int>(GameDataManager::Instance()->songs.size()) - PopupShowUpdatedSongs::kButtonCount) {
        fresh.insert(fresh.begin(), song);
      }
    }
    Popup* opened = PopupManager::Instance()->Open(PopupType::PopupShowUpdatedSongs);
    if (auto* popup = dynamic_cast<PopupShowUpdatedSongs*>(opened)) popup->SetData(fresh);
  }
  // About two seconds of the game's clock (two of the preview's seven) before the picture, however
  // slowly the frames come. The preview's gauge follows the audio device's clock, which keeps to
  // the wall clock: with a preview every frame takes a frame's time.
  constexpr float kShotSeconds = 2.f;
  const double start = engine::Time::time();
  for (int i = 0; i < kMaxFrames && engine::Time::time() - start < kShotSeconds; ++i) {
    game.Step();
    if (request.preview) std::this_thread::sleep_for(std::chrono::duration<double>(window.fixedStep));
  }
  game.ScheduleScreenshot(engine::Time::frameCount() + 1, request.out);
  game.Run(3);
  return std::filesystem::exists(request.out) ? 0 : 1;
}
