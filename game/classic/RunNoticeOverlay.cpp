/*
 * Shows a short notice and a result panel over a parent object, and passes a tap on the replay
 * button back to whoever showed the result. Create builds the whole tree with both parts hidden
 * and wires the button to Replay. ShowResult stores the callback before the panel appears, and
 * Replay uses it up. The notice and the result do not affect each other, so each has to be hidden
 * by its own call.
 */
#include "game/classic/RunNoticeOverlay.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace emberglen {
namespace {

constexpr engine::Color kInk = engine::Color::Hex(0x14122B);
constexpr engine::Color kGlow = engine::Color::Hex(0xFFD27A);

engine::Text* Label(engine::GameObject* o, float size, engine::Color color) {
  engine::Text* label = o->AddComponent<engine::Text>();
  label->fontSize = size;
  label->color = color;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  // The caption is stretched over the replay button, and a label that caught pointers could take
  // the taps meant for it.
  label->raycastTarget = false;
  label->outlineColor = kInk;
  label->outlineDistance = 3.f;
  return label;
}

}  // namespace

// A second tap finds no callback and does nothing. The panel stays up after a tap; hiding it is
// left to the caller.
void RunNoticeOverlay::Replay() {
  if (!onReplay_) return;
  // The callback is moved out before it runs because it may call HideResult or ShowResult, which
  // would otherwise clear or replace the function in the middle of its own call.
  std::function<void()> replay = std::move(onReplay_);
  // A moved-from std::function has an unspecified value, so only this assignment makes the check
  // above reliable.
  onReplay_ = nullptr;
  replay();
}

void RunNoticeOverlay::ShowNotice(const std::string& text) {
  if (!noticeText) return;
  noticeText->text = text;
  noticeText->gameObject().SetActive(true);
}

void RunNoticeOverlay::HideNotice() {
  if (noticeText) noticeText->gameObject().SetActive(false);
}

void RunNoticeOverlay::ShowResult(const std::string& line, std::function<void()> onReplay) {
  // Without a panel there is no button to tap, so the callback is dropped and never runs.
  if (!resultPanel) return;
  if (resultText) resultText->text = line;
  // Replaces the callback of an earlier result that was never tapped.
  onReplay_ = std::move(onReplay);
  resultPanel->SetActive(true);
}

void RunNoticeOverlay::HideResult() {
  // Cleared even when there is no panel, so whatever the callback captured is released here.
  onReplay_ = nullptr;
  if (resultPanel) resultPanel->SetActive(false);
}

bool RunNoticeOverlay::isResultShown() const { return resultPanel && resultPanel->activeSelf(); }

RunNoticeOverlay* RunNoticeOverlay::Create(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::Create("RunNotice", parent);
  root->transform().Stretch();

  engine::GameObject* notice = engine::GameObject::Create("Notice", root);
  notice->transform().SetAnchorPoint({0.5f, 0.62f});
  notice->transform().sizeDelta = {1000.f, 120.f};
  engine::Text* noticeText = Label(notice, 72.f, kGlow);
  notice->SetActive(false);

  engine::GameObject* panel = engine::GameObject::Create("Result", root);
  panel->transform().SetAnchorPoint({0.5f, 0.5f});
  panel->transform().sizeDelta = {1000.f, 300.f};
  engine::Image* back = panel->AddComponent<engine::Image>();
  // Slicing keeps the rounded corners at their own size while the middle stretches to 1000 by 300.
  back->sprite = engine::GeneratedSprites::Get().RoundedRect(36);
  back->type = engine::Image::Type::Sliced;
  back->color = kInk.WithAlpha(0.9f);

  engine::GameObject* line = engine::GameObject::Create("Line", panel);
  line->transform().SetAnchorPoint({0.5f, 1.f});
  line->transform().anchoredPosition = {0.f, -40.f};
  line->transform().sizeDelta = {940.f, 100.f};
  engine::Text* resultText = Label(line, 52.f, engine::Color::white());

  engine::GameObject* replay = engine::GameObject::Create("Replay", panel);
  replay->transform().SetAnchorPoint({0.5f, 0.f});
  replay->transform().anchoredPosition = {0.f, 40.f};
  replay->transform().sizeDelta = {420.f, 110.f};
  engine::Image* face = replay->AddComponent<engine::Image>();
  face->sprite = engine::GeneratedSprites::Get().RoundedRect(48);
  face->type = engine::Image::Type::Sliced;
  face->color = kGlow;
  engine::Button* button = replay->AddComponent<engine::Button>();
  engine::GameObject* caption = engine::GameObject::Create("Caption", replay);
  caption->transform().Stretch();
  engine::Text* captionText = Label(caption, 56.f, kInk);
  captionText->text = "replay";
  // The caption is already in the outline's ink colour, so an outline would only thicken the
  // letters.
  captionText->outlineDistance = 0.f;
  panel->SetActive(false);

  RunNoticeOverlay* overlay = root->AddComponent<RunNoticeOverlay>();
  overlay->noticeText = noticeText;
  overlay->resultPanel = panel;
  overlay->resultText = resultText;
  overlay->replayButton = button;
  // The button lives inside the overlay's tree, so it never outlives it.
  button->onClick.AddListener([overlay] { overlay->Replay(); });
  return overlay;
}

}  // namespace emberglen
