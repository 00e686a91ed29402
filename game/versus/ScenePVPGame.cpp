/*
 * Assembles the versus scene in code. Register hands Build to the scene manager; Build creates the
 * canvas, the board, the waiting panel and the player slots, and stores them in the PVPGameManager
 * that runs the match. Everything hangs under one canvas that is switched on at the end, after
 * which Start sets up the surroundings: currency layers, banner and frame rate. The helpers return
 * the component they built, with its own references filled in, so Build has just the match to
 * connect.
 */
#include "game/versus/ScenePVPGame.h"

#include <string>

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupStyle.h"
#include "frame/UIManager.h"
#include "game/common/BoardColumn.h"
#include "game/common/BoardTemplates.h"
#include "game/common/CustomizeTileUI.h"
#include "game/versus/PVPGameBoardManager.h"
#include "game/versus/PVPGameManager.h"
#include "game/versus/PVPTemplates.h"
#include "game/versus/PVPUserProfile.h"
#include "game/versus/PVPWaitingPanel.h"
#include "services/AdNetworkManager.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

constexpr Vector2 kSlotSize{250.f, 330.f};
// Centre to centre: slots 250 wide stand 15 apart.
constexpr float kSlotSpacing = 265.f;
// Measured down from the top of the column, which the slots are anchored to.
constexpr float kSlotTop = -30.f;

Image* Picture(GameObject* o, std::string_view path) {
  Image* image = PopupStyle::Picture(o, engine::Resources::LoadSprite(path));
  // These pictures lie over the playing area, so they must not catch touches meant for the tiles.
  image->raycastTarget = false;
  return image;
}

// One slot: the card, the design and name and score on it, and the overlays of an empty seat and
// of a player who is out.
PVPUserProfile* BuildSlot(GameObject* parent, int index) {
  // Subtracting 1.5 centres four slots: indices 0 to 3 give -397.5, -132.5, 132.5 and 397.5.
  // Another slot count would need another offset.
  const float x = (static_cast<float>(index) - 1.5f) * kSlotSpacing;
  GameObject* root = PopupStyle::Box("Slot" + std::to_string(index + 1), parent, {x, kSlotTop}, kSlotSize, {0.5f, 1.f});
  PVPUserProfile* slot = root->AddComponent<PVPUserProfile>();
  // PVPUserProfile swaps between these two as the slot becomes the player's own or an opponent's,
  // so both are loaded now.
  slot->myBackground = engine::Resources::LoadSprite(ArtPaths::kVersusCardMine);
  slot->otherBackground = engine::Resources::LoadSprite(ArtPaths::kVersusCardOther);
  slot->backgroundImage = root->AddComponent<Image>();
  slot->backgroundImage->type = Image::Type::Sliced;
  slot->backgroundImage->sprite = slot->otherBackground;
  slot->backgroundImage->color = Color::white().WithAlpha(0.92f);
  slot->backgroundImage->raycastTarget = false;

  // Design, name and score share this one parent, so the slot shows or hides them together by
  // switching profilePanel.
  GameObject* card = GameObject::Create("ProfilePanel", root);
  card->transform().Stretch();
  GameObject* design = PopupStyle::Box("Design", card, {0.f, -20.f}, {130.f, 150.f}, {0.5f, 1.f});
  slot->customizedImage = CustomizeTileUI::Create(design, "CustomizedImage");
  GameObject* tile = PopupStyle::Box("TileImage", design, {}, {86.f, 150.f});
  slot->tileImage = PopupStyle::Picture(tile, nullptr);
  slot->tileImage->raycastTarget = false;
  slot->textName = BoardTemplates::AddOverlayLabel(card, "Name", {0.f, -200.f}, {236.f, 50.f},
                                                   32.f, Color::white(), {0.5f, 1.f});
  // Design names vary in length, so the text shrinks to fit, down to size 20.
  slot->textName->bestFit = true;
  slot->textName->bestFitMinSize = 20.f;
  slot->textScore = BoardTemplates::AddOverlayLabel(card, "Score", {0.f, -270.f}, {236.f, 80.f},
                                                    64.f, Palette::Get(Hue::Glow), {0.5f, 1.f});
  // The card behind them is dark enough; an outline would draw each of these often-changing texts
  // several times a frame.
  slot->textName->outlineDistance = slot->textScore->outlineDistance = 0.f;
  slot->profilePanel = card;

  // Placed beside the card and not inside it, because ResetProfile shows this overlay while the
  // card is hidden.
  GameObject* waiting = PopupStyle::Box("WaitingPanel", root, {}, {128.f, 48.f});
  Picture(waiting, ArtPaths::kVersusWaiting)->color = Palette::Get(Hue::Muted);
  slot->waitingPanel = waiting;

  // Covers the whole slot and is created after the card, so the card stays in place beneath the
  // shade when a player drops out.
  GameObject* out = GameObject::Create("GameOverPanel", root);
  out->transform().Stretch();
  PopupStyle::Rounded(out, 28, Palette::Get(Hue::Shade));
  Picture(PopupStyle::Box("Mark", out, {0.f, 40.f}, {128.f, 128.f}), ArtPaths::kVersusOut);
  slot->gameOverPanel = out;
  return slot;
}

PVPWaitingPanel* BuildWaitingPanel(GameObject* canvas) {
  GameObject* panel = GameObject::Create("PVPWaitingPanel", canvas);
  panel->transform().Stretch();
  Image* shade = panel->AddComponent<Image>();
  shade->color = Palette::Get(Hue::Shade);
  // The shade fills the column but lets touches through.
  shade->raycastTarget = false;
  PVPWaitingPanel* waiting = panel->AddComponent<PVPWaitingPanel>();
  waiting->statusText = BoardTemplates::AddOverlayLabel(panel, "StatusText", {0.f, 200.f}, {1000.f, 120.f},
                                                        60.f, Color::white());
  // Status messages are localised and differ in length, so they shrink to fit the line. The count
  // below has short fixed texts and keeps its size.
  waiting->statusText->bestFit = true;
  waiting->statusText->bestFitMinSize = 30.f;
  waiting->waitText = BoardTemplates::AddOverlayLabel(panel, "WaitText", {0.f, -80.f}, {900.f, 300.f},
                                                      240.f, Palette::Get(Hue::Glow));
  return waiting;
}

}  // namespace

void ScenePVPGame::Register() { engine::SceneManager::Register(kSceneName, Build); }

void ScenePVPGame::Build() {
  // The versus templates are registered before CreateBoard is called below.
  PVPTemplates::Register();

  // Assembled inactive so every behaviour wakes with its references already set.
  GameObject* canvas = GameObject::Create(kSceneName);
  canvas->SetActive(false);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  DynamicCanvasScaler* scaler = canvas->AddComponent<DynamicCanvasScaler>();
  // Puts this class on the canvas itself, so its Start runs once the scene is switched on.
  canvas->AddComponent<ScenePVPGame>();
  GameObject* column = BoardColumn::Build(canvas);

  PVPGameBoardManager* board = PVPTemplates::CreateBoard(column);
  Image* afterBackground = BoardTemplates::AddAfterBackground(*board);

  PVPWaitingPanel* waitingPanel = BuildWaitingPanel(column);
  // Created after the waiting panel, so the slots come later in the column than its shade.
  GameObject* slots = GameObject::Create("UserProfiles", column);
  slots->transform().Stretch();
  auto* match = canvas->AddComponent<PVPGameManager>();
  // The slots are stored in left-to-right order, and PopupPVPGameResult::RankOrder settles equal
  // scores by the order of the list it is given.
  for (int i = 0; i < PVPGameManager::kSlotCount; ++i) match->userProfile[static_cast<size_t>(i)] = BuildSlot(slots, i);
  match->pvpWaitingPanel = waitingPanel;
  match->afterBackground = afterBackground;
  // The slots reach from -30 down to -360, so at -400 the player's large score starts 40 below
  // them.
  match->textScore = BoardTemplates::AddOverlayLabel(column, "Score", {0.f, -400.f}, {600.f, 160.f},
                                                     120.f, Color::white(), {0.5f, 1.f});
  match->textInfo = BoardTemplates::AddOverlayLabel(column, "InfoText", {0.f, 260.f}, {1000.f, 140.f},
                                                    90.f, Palette::Get(Hue::Glow));

  canvas->SetActive(true);
  // Fitted as the first frame will draw it, so the board is laid for its final height.
  scaler->SetResolution();
}

// The match is played without the jewel counter and the advert offer. The result popup brings the
// counter back, and its RestartGame hides it again for the next match.
void ScenePVPGame::SetCurrencyLayer() {
  UIManager* ui = UIManager::Instance();
  ui->HideJewelCurrencyLayer();
  ui->HideGetJewelByAdLayer();
}

void ScenePVPGame::Start() {
  SetCurrencyLayer();
  AdNetworkManager::Instance()->HideBannerAd();
  // The target is set on the engine's clock and not on this scene, so it holds until something
  // sets another.
  engine::Time::SetTargetFrameRate(kFPS);
}

}  // namespace emberglen
