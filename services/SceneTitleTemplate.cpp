/*
 * Builds the title screen and then the age gate that holds it. The canvas carries the SceneTitle
 * behaviour together with the backdrop, version caption and progress display. The gate is a
 * separate object made from its template, and the two meet through the static flags isInitComplete
 * and IsComplete.
 */
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/TextApplicationVersion.h"
#include "frame/TitleBackdrop.h"
#include "frame/TitleProgress.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "services/SceneTitle.h"

namespace emberglen {

void SceneTitle::Build() {
  // Assembled inactive so every behaviour wakes with its references set.
  engine::GameObject* canvas = engine::GameObject::Create("Title");
  canvas->SetActive(false);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<DynamicCanvasScaler>();
  canvas->AddComponent<SceneTitle>();

  TitleBackdrop::Build(canvas);
  TitleBackdrop::GameTitle(canvas, TitleBackdrop::kTitlePosition);
  engine::Text* version = TitleBackdrop::Caption(canvas, "TextApplicationVersion", {0.f, -880.f}, {800.f, 70.f}, 40.f,
                                                 Palette::Get(Hue::Mist));
  version->gameObject().AddComponent<TextApplicationVersion>()->text = version;
  TitleProgress::Build(canvas, TitleProgress::kTitleY);
  // Activation comes before the gate is created: waking SceneTitle clears isInitComplete, so the
  // gate waits for this title's launch report and not for a true left by an earlier one.
  canvas->SetActive(true);

  // Build can run again while the template is still registered, so it registers only when the name
  // is missing.
  if (!engine::Templates::Has(PopupOvGoogleFamiliesPolicy::kTemplateName))
    PopupOvGoogleFamiliesPolicy::RegisterTemplate();
  engine::Templates::Instantiate(PopupOvGoogleFamiliesPolicy::kTemplateName);
}

}  // namespace emberglen
