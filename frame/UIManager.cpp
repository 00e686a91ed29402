/*
 * Builds two persistent overlay canvases, the jewel counter and the jewel-ad slot, then decides
 * when each shows, at what depth and whether the counter takes touches. Balances arrive from
 * PlayerDataManager events and pass through SetJewelText to the label. While jewelFlightCount
 * reports a flight, balance changes and the ordinary counter show and hide calls are ignored, so
 * the flight keeps control of the counter. A timed showing ends by asking the top popup, or else
 * the current scene, to choose the layer again. FixedUpdate separately watches the screen's shape
 * for eventOrientation.
 */
#include "frame/UIManager.h"

#include "data/ArtPaths.h"
#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/JewelCurrencyText.h"
#include "frame/NotchScreenPanel.h"
#include "frame/PopupManager.h"
#include "frame/PopupStyle.h"
#include "frame/SceneClass.h"
#include "frame/SceneControlManager.h"

namespace emberglen {
namespace {

using engine::GameObject;

constexpr engine::Vector2 kCounterSize{300.f, 96.f};
constexpr engine::Vector2 kScreenMargin{30.f, 30.f};

// A persistent overlay canvas under the popups, with the shared scaling and a safe area below the
// notch for its content.
GameObject* BuildLayerCanvas(const char* name, engine::Canvas*& canvas, engine::CanvasGroup*& group) {
  // The canvas and its group go back through the reference parameters, while the return value is
  // the safe area, the parent for the layer's content.
  GameObject* root = GameObject::Create(name);
  engine::DontDestroyOnLoad(root);
  canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = UIManager::kUnderPopupDepth;
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<DynamicCanvasScaler>();
  group = root->AddComponent<engine::CanvasGroup>();
  GameObject* safeArea = GameObject::Create("SafeArea", root);
  safeArea->transform().Stretch();
  safeArea->AddComponent<NotchScreenPanel>();
  return safeArea;
}

}  // namespace

void UIManager::Awake() {
  MonoSingleton::Awake();
  BuildJewelCurrencyLayer();
  BuildGetJewelByAdLayer();
  ListenToPlayerData();
}

// Covers both orders of start-up: a record that is already there is read directly, and a later
// load arrives through onDataLoaded.
void UIManager::ListenToPlayerData() {
  // A record loaded before this manager existed shows at once.
  if (PlayerDataManager::HasInstance()) SetJewelText(PlayerDataManager::Instance()->GetOwnJewel());
  playerDataSubscriptions_.push_back(PlayerDataManager::onDataLoaded.Subscribe(
      [this] { SetJewelText(PlayerDataManager::Instance()->GetOwnJewel()); }));
  // Reward flights that are landing update the counter themselves.
  playerDataSubscriptions_.push_back(PlayerDataManager::onJewelChanged.Subscribe([this](int jewelCount) {
    // A change skipped here leaves jewelText at its old value too, not just the label.
    if (!IsJewelFlying()) SetJewelText(jewelCount);
  }));
  playerDataSubscriptions_.push_back(PlayerDataManager::onDailyRewardAdViewed.Subscribe([this] { SetJewelAdButton(); }));
}

void UIManager::BuildJewelCurrencyLayer() {
  GameObject* safeArea = BuildLayerCanvas("JewelCurrencyCanvas", jewelCurrencyCamera, jewelCurrencyGraphicRaycaster);
  GameObject* counter = GameObject::Create("JewelCounter", safeArea);
  counter->transform().SetAnchorPoint({1.f, 1.f});
  counter->transform().anchoredPosition = {-kScreenMargin.x, -kScreenMargin.y};
  counter->transform().sizeDelta = kCounterSize;
  engine::Image* pill = counter->AddComponent<engine::Image>();
  // Half the height as corner radius, 96 / 2 = 48, makes the ends full half circles.
  pill->sprite = engine::GeneratedSprites::Get().RoundedRect(static_cast<int>(kCounterSize.y * 0.5f));
  pill->type = engine::Image::Type::Sliced;
  pill->color = Palette::Get(Hue::Chip).WithAlpha(0.9f);

  GameObject* icon = GameObject::Create("Jewel", counter);
  icon->transform().SetAnchorPoint({0.f, 0.5f});
  icon->transform().anchoredPosition = {10.f, 0.f};
  icon->transform().sizeDelta = {kCounterSize.y - 12.f, kCounterSize.y - 12.f};
  jewel = icon->AddComponent<engine::Image>();
  jewel->sprite = engine::Resources::LoadSprite(ArtPaths::kJewel);
  jewel->preserveAspect = true;
  jewel->raycastTarget = false;

  GameObject* label = GameObject::Create("JewelText", counter);
  label->transform().Stretch();
  // Starts just after the icon, so the number sits beside the jewel whatever its length.
  label->transform().sizeDelta = {-(kCounterSize.y + 30.f), 0.f};
  // The label is 126 units narrower than the counter and shifted right by 53. About a centred
  // pivot that leaves 63 + 53 = 116 units free on the left and 63 - 53 = 10 on the right.
  label->transform().anchoredPosition = {(kCounterSize.y + 10.f) * 0.5f, 0.f};
  engine::Text* text = label->AddComponent<engine::Text>();
  text->fontSize = 54.f;
  text->color = Palette::Get(Hue::Text);
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  text->raycastTarget = false;
  jewelCurrencyText = label->AddComponent<JewelCurrencyText>();
  jewelCurrencyText->textJewel = text;
  // Passes on the stored balance, so a value given before the label existed is not lost.
  jewelCurrencyText->SetJewelText(jewelText);

  // Hidden until a scene or popup asks for it; built active so its behaviours are awake.
  jewelCurrencyCamera->gameObject().SetActive(false);
}

void UIManager::BuildGetJewelByAdLayer() {
  // Only the counter layer changes its touch setting later, so this layer's group is not kept.
  engine::CanvasGroup* group = nullptr;
  GameObject* safeArea = BuildLayerCanvas("GetJewelByAdCanvas", GetJewelByAdCamera, group);
  getJewelByAdButtonSlot = GameObject::Create("GetJewelByAdButtonSlot", safeArea);
  getJewelByAdButtonSlot->transform().SetAnchorPoint({1.f, 1.f});
  // The slot sits 126 units below the counter's position: the counter's height of 96 plus a gap of
  // 30.
  getJewelByAdButtonSlot->transform().anchoredPosition = {-kScreenMargin.x, -(kScreenMargin.y * 2.f + kCounterSize.y)};
  getJewelByAdButtonSlot->transform().sizeDelta = {kCounterSize.x, kCounterSize.y};
  if (jewelAdButtonBuilder) getJewelByAdButton = jewelAdButtonBuilder(getJewelByAdButtonSlot);
  GetJewelByAdCamera->gameObject().SetActive(false);
}

void UIManager::FixedUpdate() {
  // With no listeners the stored shape is left as it was, so a change made meanwhile is noticed at
  // the first check after one subscribes.
  if (eventOrientation.listenerCount() == 0) return;
  const engine::Vector2 screen = engine::Platform::screenSize();
  // A square screen counts as portrait. The starting value 0 matches neither number, so the first
  // check made with a listener raises the event.
  const int orientation = screen.x > screen.y ? kLandscape : kPortrait;
  const bool wider = IsWiderThanReference(screen);
  if (orientation == CurrentOrientationLandscapeOrPortrait && wider == widerThanReference_) return;
  // Both values are stored before the event, so a listener that reads the orientation field sees
  // the new one.
  CurrentOrientationLandscapeOrPortrait = orientation;
  widerThanReference_ = wider;
  eventOrientation.Invoke(orientation);
}

// The reference ratio is 1080 / 1920 = 0.5625. A 1536 x 2048 screen gives 0.75 and is wider; 1125
// x 2436 gives about 0.46 and is not. A zero height returns false before the division.
bool UIManager::IsWiderThanReference(engine::Vector2 screen) {
  return screen.y > 0.f && referenceResolution.x / referenceResolution.y < screen.x / screen.y;
}

void UIManager::SetJewelCurrencyLayer(bool overLayer, bool touch) {
  if (IsJewelFlying()) return;
  jewelCurrencyCamera->gameObject().SetActive(true);
  jewelCurrencyGraphicRaycaster->blocksRaycasts = touch;
  jewelCurrencyCamera->sortingOrder = overLayer ? kOverPopupDepth : kUnderPopupDepth;
}

void UIManager::HideJewelCurrencyLayer() {
  if (IsJewelFlying()) return;
  jewelCurrencyCamera->gameObject().SetActive(false);
}

// Repeats the showing steps instead of calling SetJewelCurrencyLayer, which returns early once the
// flight is counted.
void UIManager::ShowJewelCurrencyLayerForEffect() {
  jewelCurrencyCamera->gameObject().SetActive(true);
  jewelCurrencyGraphicRaycaster->blocksRaycasts = false;
  jewelCurrencyCamera->sortingOrder = kOverPopupDepth;
}

void UIManager::SetGetJewelByAdLayer(bool overLayer) {
  GetJewelByAdCamera->gameObject().SetActive(true);
  // The button is null when no builder was set, and the empty layer still shows.
  if (getJewelByAdButton) getJewelByAdButton->SetActive(true);
  GetJewelByAdCamera->sortingOrder = overLayer ? kOverPopupDepth : kUnderPopupDepth;
}

void UIManager::HideGetJewelByAdLayer() {
  if (getJewelByAdButton) getJewelByAdButton->SetActive(false);
  GetJewelByAdCamera->gameObject().SetActive(false);
}

void UIManager::SetJewelCurrencyAwhile(float time, bool overLayer, bool touch) {
  // Stops the earlier wait, which would otherwise end this showing too soon: a 5 second call made
  // 2 seconds into a 3 second one would last only 1 second.
  if (jewelCurrencyAwhileCoroutine) StopCoroutine(jewelCurrencyAwhileCoroutine);
  SetJewelCurrencyLayer(overLayer, touch);
  jewelCurrencyAwhileCoroutine = StartCoroutine(JewelCurrencyAwhile(time));
}

engine::Coroutine UIManager::JewelCurrencyAwhile(float time) {
  co_await engine::Seconds{time};
  // The handle is cleared before the layer is chosen again, so a new timed showing started from
  // there does not try to stop this finished wait.
  jewelCurrencyAwhileCoroutine = {};
  SetCurrencyLayerByState();
}

// With neither a popup nor a scene, the layers stay as they are.
void UIManager::SetCurrencyLayerByState() {
  if (Popup* top = PopupManager::Instance()->GetCurrentPopup()) {
    top->SetCurrencyLayer();
  } else if (SceneClass* scene = SceneControlManager::currentScene.get()) {
    scene->SetCurrencyLayer();
  }
}

engine::Vector2 UIManager::GetJewelViewportPos() const {
  // Measured even while the layer is hidden, so a flight can aim before the counter shows.
  jewelCurrencyCamera->FitRootArea();
  const engine::Vector2 canvas = jewelCurrencyCamera->canvasSize();
  const engine::Vector2 at = jewel->transform().worldPosition();
  // Dividing by the canvas size makes the position independent of resolution: (540, 960) on a 1080
  // x 1920 canvas becomes (0.5, 0.5).
  return {at.x / canvas.x, at.y / canvas.y};
}

void UIManager::SetJewelText(int jewelCount) {
  jewelText = jewelCount;
  if (jewelCurrencyText) jewelCurrencyText->SetJewelText(jewelCount);
}

// Without a provider the answer is empty and counts as 0, so nothing is held back.
bool UIManager::IsJewelFlying() const { return jewelFlightCount.Ask().value_or(0) > 0; }

// The event carries no values, so both fields are refreshed before it is raised for listeners to
// read.
void UIManager::SetJewelAdButton() {
  PlayerDataManager* player = PlayerDataManager::Instance();
  jewelAdRemainCount = player->GetDailyAdRemainCount();
  jewelAdButtonEnabled = player->CanViewPopupRewardAd();
  onJewelAdButtonChanged.Invoke();
}

void UIManager::OpenCustomaizePopup(OpenPopupCustomizeWhere where) {
  // Counted before the announcement, so a listener that reads the count finds this opening
  // included.
  PlayerDataManager::Instance()->AddOpenCustomizeCount();
  onCustomizePopupOpening.Invoke(where);
  PopupManager::Instance()->Open(PopupType::PopupCustomizeTile);
}

void UIManager::OpenCustomizePopupAtDesign(int designIndex) {
  // The design is requested only after Open returns a popup; if it returns none, no request goes
  // out.
  if (PopupManager::Instance()->Open(PopupType::PopupCustomizeTile)) onCustomizeDesignRequested.Invoke(designIndex);
}

// Both sides must match exactly, so the same screen turned to 2436 x 1125 does not count.
bool UIManager::IsNotchScreen() { return engine::Platform::screenSize() == engine::Vector2{1125.f, 2436.f}; }

bool UIManager::CanShowReviewPopup(std::optional<ModeType> runMode, int runTier) const {
  if (PlayerDataManager::Instance()->IsAlreadyReview() || !runMode) return false;
  // Crown runs need tier 6 and other modes tier 3. A Crown run at tier 5 is refused, while a Star
  // run at tier 3 goes on to the song count.
  if (runTier < (*runMode == ModeType::Crown ? 6 : 3)) return false;
  const int cleared = PlayerDataManager::Instance()->GetClearSongCount();
  // Only exactly 1 or 3 cleared songs pass; 2, or 4 and more, do not.
  return cleared == 1 || cleared == 3;
}

}  // namespace emberglen
