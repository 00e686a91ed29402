/*
 * Builds the classic run's object tree in code and sets up the app around it when the scene
 * starts. Build hangs the board, the score display, the start hint and the instrument panel on one
 * column under the canvas, then gives the run controller pointers to them. Nothing wakes until the
 * canvas is switched on at the end, so new parts and references belong before that point. Start
 * then deals with what lies outside the tree: overlays, the banner, the frame rate and a launch
 * event.
 */
#include "game/classic/SceneGame.h"

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "data/ScratchRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/UIManager.h"
#include "game/classic/ClassicTemplates.h"
#include "game/classic/GameBoardManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/InGameStateUI.h"
#include "game/common/BoardColumn.h"
#include "game/common/BoardTemplates.h"
#include "game/common/TierUI.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().Stretch();
  return o;
}

engine::Text* Label(GameObject* o, float size) {
  engine::Text* label = o->AddComponent<engine::Text>();
  label->fontSize = size;
  label->color = Color::white();
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  label->outlineColor = Palette::Get(Hue::Night);
  label->outlineDistance = 4.f;
  // Labels ignore pointers, so a tap that lands on the score or the hint can still reach a tile.
  label->raycastTarget = false;
  return label;
}

// Hangs the score and the tier display 140 units below the column's top edge. The score fills the
// whole 600 by 180 box and starts at 0.
InGameStateUI* BuildStateUI(GameObject* column) {
  GameObject* state = GameObject::Create("StateUI", column);
  state->transform().SetAnchorPoint({0.5f, 1.f});
  state->transform().anchoredPosition = {0.f, -140.f};
  state->transform().sizeDelta = {600.f, 180.f};
  GameObject* score = Stretched("Score", state);
  engine::Text* textScore = Label(score, 130.f);
  textScore->text = "0";
  TierUI* tierUI = TierUI::Create(state, 120.f, 24.f);
  // The tier display starts hidden, and whoever has a tier to show must switch it on.
  tierUI->gameObject().SetActive(false);
  InGameStateUI* ui = state->AddComponent<InGameStateUI>();
  ui->textScore = textScore;
  ui->tierUI = tierUI;
  return ui;
}

// The hint sits inside a stretched container, and the run controller gets the container, so one
// switch hides everything placed in it.
GameObject* BuildExtraUI(GameObject* column) {
  GameObject* extra = Stretched("ExtraUI", column);
  GameObject* hint = GameObject::Create("Hint", extra);
  hint->transform().SetAnchorPoint({0.5f, 0.5f});
  hint->transform().sizeDelta = {1000.f, 100.f};
  hint->transform().anchoredPosition = {0.f, 110.f};  // clear of the start tiles' top edge
  LocalizingStringManager::Instance()->SetLangValue(Label(hint, 60.f), "Game_Start_Hint");
  return extra;
}

}  // namespace

void SceneGame::Register() {
  // The default argument is evaluated at each call, so a change to practiceRuns after registration
  // still counts for the next load. The lambda is needed because a pointer to Build would lose
  // that default.
  engine::SceneManager::Register(kSceneName, [] { Build(); });
}

void SceneGame::Build(bool practice) {
  ClassicTemplates::Register();

  // Assembled inactive so every behaviour wakes with its references already set.
  // The canvas is the root, so it spans the screen; the board and its labels keep to the column.
  GameObject* canvas = GameObject::Create("Game");
  canvas->SetActive(false);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  DynamicCanvasScaler* scaler = canvas->AddComponent<DynamicCanvasScaler>();
  canvas->AddComponent<SceneGame>();
  // After the scene object, which brings up the record it sets aside.
  if (practice) canvas->AddComponent<ScratchRecord>();
  GameObject* column = BoardColumn::Build(canvas);

  GameBoardManager* board = ClassicTemplates::CreateBoard(column);
  engine::Image* afterBackground = BoardTemplates::AddAfterBackground(*board);

  InGameStateUI* stateUI = BuildStateUI(column);
  GameObject* extraUI = BuildExtraUI(column);
  GameObject* instrumentPanel = GameObject::Create("InstrumentPanel", column);
  // The anchors span the column's bottom edge and the pivot sits on it. With stretched anchors a
  // width of 0 means the column's full width, so the panel is a strip 160 units high that grows
  // upward.
  instrumentPanel->transform().anchorMin = {0.f, 0.f};
  instrumentPanel->transform().anchorMax = {1.f, 0.f};
  instrumentPanel->transform().pivot = {0.5f, 0.f};
  instrumentPanel->transform().sizeDelta = {0.f, 160.f};

  // Added while the canvas is still inactive, and after the parts it points to have been made.
  GameManager* game = canvas->AddComponent<GameManager>();
  game->ingameStateUI = stateUI;
  game->extraUI = extraUI;
  game->afterBackground = afterBackground;
  game->selectInstrumentPanel = &instrumentPanel->transform();

  canvas->SetActive(true);
  // Fitted as the first frame will draw it, so the board is laid for its final height.
  scaler->SetResolution();
}

void SceneGame::SetCurrencyLayer() {
  UIManager* ui = UIManager::Instance();
  ui->HideJewelCurrencyLayer();
  ui->HideGetJewelByAdLayer();
}

void SceneGame::Start() {
  SetCurrencyLayer();
  AdNetworkManager::Instance()->HideBannerAd();
  // The target applies to the whole app and is not put back by this class, so a scene that wants
  // another rate has to set its own.
  engine::Time::SetTargetFrameRate(kFPS);
  // Sent at every start of the scene; no record is kept here of whether it went out before.
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(
      AppEventManager::InitialLaunchFunnelSteps::_04EnteredFirstGamePlayScreen, "N/A");
}

}  // namespace emberglen
