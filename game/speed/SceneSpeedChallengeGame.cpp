/*
 * Assembles the speed-challenge scene in code: canvas, board column, texts, records panel, home
 * button and the run's manager. Register hands the scene manager a builder, and Build creates the
 * whole tree inactive, connects the references and activates it last. From then on
 * SpeedChallengeGameManager drives the run, while the scene object sets up the surroundings in
 * Start and serves the home button.
 */
#include "game/speed/SceneSpeedChallengeGame.h"

#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "data/ScratchRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupStyle.h"
#include "frame/SceneControlManager.h"
#include "frame/UIManager.h"
#include "game/common/BoardColumn.h"
#include "game/common/BoardTemplates.h"
#include "game/common/TierUI.h"
#include "game/speed/SpeedChallengeGameBoardManager.h"
#include "game/speed/SpeedChallengeGameManager.h"
#include "game/speed/SpeedChallengeTemplates.h"
#include "game/speed/SpeedChallengeUI.h"
#include "services/AdNetworkManager.h"

namespace emberglen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Returns the component with its labels already connected, except the two record texts, which
// BuildScorePanel adds. The score and tier hang from the top edge, so they keep their distance
// from it on any screen height.
SpeedChallengeUI* BuildTexts(GameObject* canvas) {
  GameObject* root = GameObject::Create("SpeedChallengeUI", canvas);
  root->transform().Stretch();
  SpeedChallengeUI* ui = root->AddComponent<SpeedChallengeUI>();
  ui->textScore = BoardTemplates::AddOverlayLabel(root, "Score", {0.f, -140.f}, {700.f, 160.f},
                                                  120.f, Color::white(), {0.5f, 1.f});
  GameObject* tier = PopupStyle::Box("Tier", root, {0.f, -260.f}, {300.f, 80.f}, {0.5f, 1.f});
  ui->tierUI = TierUI::Create(tier, 70.f, 14.f);
  ui->textMoreFaster = BoardTemplates::AddOverlayLabel(root, "MoreFaster", {0.f, 300.f}, {1000.f, 140.f},
                                                       100.f, Palette::Get(Hue::Glow));
  return ui;
}

// The ready screen's records, above the start tile; hidden once the run starts.
GameObject* BuildScorePanel(GameObject* canvas, SpeedChallengeUI* ui) {
  GameObject* panel = PopupStyle::Box("ScorePanel", canvas, {0.f, 180.f}, {860.f, 230.f}, {0.5f, 0.5f});
  PopupStyle::Rounded(panel, 40, Palette::Get(Hue::Ink).WithAlpha(0.8f));
  // The record labels hang under the panel but are stored in the texts component: hiding the panel
  // hides them, while SpeedChallengeUI can still write to them.
  ui->textWorldRecord = BoardTemplates::AddOverlayLabel(panel, "WorldRecord", {0.f, -60.f}, {800.f, 80.f},
                                                        54.f, Palette::Get(Hue::Glow), {0.5f, 1.f});
  ui->textMyRecord = BoardTemplates::AddOverlayLabel(panel, "MyRecord", {0.f, -150.f}, {800.f, 80.f},
                                                     54.f, Color::white(), {0.5f, 1.f});
  return panel;
}

GameObject* BuildHomeButton(GameObject* canvas, SceneSpeedChallengeGame* scene) {
  GameObject* home = PopupStyle::Box("HomeButton", canvas, {90.f, -90.f}, {130.f, 130.f}, {0.f, 1.f});
  engine::Image* face = PopupStyle::Rounded(home, 65, Palette::Get(Hue::Ink).WithAlpha(0.85f), true);
  PopupStyle::Picture(PopupStyle::Box("Icon", home, {}, {80.f, 80.f}), engine::Resources::LoadSprite(ArtPaths::kHome));
  engine::Button* button = home->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  // The scene component sits on the canvas above this button, so the captured pointer belongs to
  // the same tree.
  button->onClick.AddListener([scene] { scene->GoToLobby(); });
  return home;
}

}  // namespace

void SceneSpeedChallengeGame::Register() {
  // The default argument is evaluated at each call, so practiceRuns is read when the scene is
  // built, not when it is registered.
  engine::SceneManager::Register(kSceneName, [] { Build(); });
}

void SceneSpeedChallengeGame::Build(bool practice) {
  // Comes first because CreateBoard and the board's Awake rely on these templates.
  SpeedChallengeTemplates::Register();

  // Assembled inactive so every behaviour wakes with its references already set.
  GameObject* canvas = GameObject::Create(kSceneName);
  canvas->SetActive(false);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  DynamicCanvasScaler* scaler = canvas->AddComponent<DynamicCanvasScaler>();
  auto* scene = canvas->AddComponent<SceneSpeedChallengeGame>();
  // After the scene object, which brings up the record it sets aside.
  if (practice) canvas->AddComponent<ScratchRecord>();
  // The game's visible parts go into this column, not directly onto the canvas; the helpers'
  // canvas parameter receives it.
  GameObject* column = BoardColumn::Build(canvas);

  SpeedChallengeGameBoardManager* board = SpeedChallengeTemplates::CreateBoard(column);
  engine::Image* afterBackground = BoardTemplates::AddAfterBackground(*board);
  // The texts must exist before the records panel, which stores its two labels in them.
  SpeedChallengeUI* texts = BuildTexts(column);
  GameObject* scorePanel = BuildScorePanel(column, texts);
  GameObject* homeButton = BuildHomeButton(column, scene);

  // The manager's Init shows the home button and panel and clears the background's tint, so all
  // four pointers have to be set before activation lets its Start run.
  auto* run = canvas->AddComponent<SpeedChallengeGameManager>();
  run->afterBackground = afterBackground;
  run->speedChallengeUI = texts;
  run->scorePanel = scorePanel;
  run->homeButton = homeButton;

  canvas->SetActive(true);
  scaler->SetResolution();
}

// Both jewel overlays are hidden, the counter and the offer to earn jewels by advert.
void SceneSpeedChallengeGame::SetCurrencyLayer() {
  UIManager* ui = UIManager::Instance();
  ui->HideJewelCurrencyLayer();
  ui->HideGetJewelByAdLayer();
}

// Reached from the ready screen only, since GameStart hides the home button. Unlike leaving from
// the result popup, it shows no interstitial.
void SceneSpeedChallengeGame::GoToLobby() {
  SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Fade_Default, 1.f);
}

// Runs after activation, when the tree is complete, and replaces whatever overlays, banner and
// frame rate the previous scene left.
void SceneSpeedChallengeGame::Start() {
  SetCurrencyLayer();
  AdNetworkManager::Instance()->HideBannerAd();
  engine::Time::SetTargetFrameRate(kFPS);
}

}  // namespace emberglen
