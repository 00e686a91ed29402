/*
 * Assembles the age gate's objects in code and wires them to the gate's methods. The registered
 * builder puts the canvas, the gate and its completion callback on the root, then hangs a dimmed
 * full-screen view with a card below it. The card holds the texts, the age field, two link buttons
 * and the accept button, whose listeners call back into the gate. The view is left hidden until
 * ShowView opens it.
 */
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupManager.h"
#include "frame/PopupStyle.h"
#include "services/AgeGateSettings.h"
#include "services/OvGoogleFamiliesPolicyCallback.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"

namespace emberglen {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kCardSize{860.f, 1150.f};
constexpr Vector2 kAgeBoxSize{360.f, 130.f};
constexpr float kAgeFontSize = 76.f;
// The link buttons sit at x -190 and 190, so their centres are 380 apart and a width of 340 leaves
// a gap of 40. A width above 380 would make them overlap.
constexpr Vector2 kLinkButtonSize{340.f, 90.f};
// Black at an alpha of about 200 / 255, so the title stays faintly visible behind the card.
constexpr engine::Color kDim{0.f, 0.f, 0.f, 0.78431f};

// A box the player types the age into: digits only and three of them at most, which already
// rules out everything but whole numbers from -99 to 999.
engine::InputField* AgeField(GameObject* card) {
  GameObject* box = GameObject::Create("InputAge", card);
  box->transform().SetAnchorPoint({0.5f, 0.5f});
  box->transform().anchoredPosition = {0.f, -60.f};
  box->transform().sizeDelta = kAgeBoxSize;
  engine::Image* face = box->AddComponent<engine::Image>();
  face->sprite = engine::GeneratedSprites::Get().RoundedRect(36);
  // Slicing keeps the rounded corners in shape while the sprite is stretched to the wide box.
  face->type = engine::Image::Type::Sliced;
  face->color = Palette::Get(Hue::Chip);
  engine::InputField* field = box->AddComponent<engine::InputField>();
  field->contentType = engine::InputField::ContentType::IntegerNumber;
  field->characterLimit = 3;
  field->SetTargetGraphic(face);
  engine::Text* digits = PopupStyle::Label(box, "Text", {}, kAgeBoxSize, kAgeFontSize, Palette::Get(Hue::Text));
  digits->outlineDistance = 0.f;
  // Lets the digits run past the label's width on one line instead of wrapping to a second.
  digits->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  field->SetTextComponent(digits);
  return field;
}

}  // namespace

void PopupOvGoogleFamiliesPolicy::RegisterTemplate() {
  engine::Templates::Register(kTemplateName, [](GameObject& root) {
    // Loaded inside the builder, so the settings are read when the template is built and not when
    // it is registered.
    const AgeGateSettings settings = AgeGateSettings::Load();
    // Its own layer: the gate outlives the title scene, whose canvas it cannot stay under.
    root.AddComponent<engine::Canvas>()->sortingOrder = PopupManager::kSortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<DynamicCanvasScaler>();
    auto* callback = root.AddComponent<OvGoogleFamiliesPolicyCallback>();
    auto* gate = root.AddComponent<PopupOvGoogleFamiliesPolicy>();
    gate->ServerURL = settings.serverURL;
    gate->StudioID = settings.studioID;
    gate->ProjectID = settings.projectID;
    gate->URLOutLinkForPP = settings.privacyPolicyURL;
    gate->URLOutLinkForTS = settings.termsOfServiceURL;
    // The reference yields null once the callback component is gone, and acceptance then skips
    // starting the ads instead of calling a dead object.
    gate->acceptEvent.AddListener([callback = engine::Ref<OvGoogleFamiliesPolicyCallback>(callback)] {
      if (OvGoogleFamiliesPolicyCallback* alive = callback.get()) alive->AdmobInit();
    });

    GameObject* view = GameObject::Create("ObjView", &root);
    view->transform().Stretch();
    // Takes every touch, so nothing of the title underneath can be used past the gate.
    view->AddComponent<engine::Image>()->color = kDim;
    gate->ObjView = view;

    GameObject* panel = GameObject::Create("Panel", view);
    GameObject* card = PopupStyle::Panel(*panel, kCardSize);
    // The title, description and accept label get their texts in ShowView, when the gate opens;
    // the two link labels get theirs below.
    gate->TextInputAge = PopupStyle::Title(card);
    gate->TextDesc = PopupStyle::Body(card, {0.f, 230.f}, {740.f, 330.f});

    gate->InputAge = AgeField(card);
    // The plain pointer is enough here and in the click listeners: the gate sits on the root above
    // these controls, so they are destroyed along with it.
    gate->InputAge->onValueChanged.AddListener([gate](const std::string& text) { gate->OnInputAgeChanged(text); });

    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    const PopupStyle::StyledButton privacy =
        PopupStyle::SecondaryButton(card, "ButtonPrivacyPolicy", {-190.f, -230.f}, kLinkButtonSize);
    texts->SetLangValue(privacy.label, "AGE_GATE_PRIVACY_POLICY");
    privacy.button->onClick.AddListener([gate] { gate->OnPressOutLinkPP(); });
    // Without an address the button is hidden, so the player never sees a link that leads nowhere.
    // The terms button follows the same rule.
    privacy.object->SetActive(!gate->URLOutLinkForPP.empty());
    const PopupStyle::StyledButton terms =
        PopupStyle::SecondaryButton(card, "ButtonTermsOfService", {190.f, -230.f}, kLinkButtonSize);
    texts->SetLangValue(terms.label, "AGE_GATE_TERMS_OF_SERVICE");
    terms.button->onClick.AddListener([gate] { gate->OnPressOutLinkTS(); });
    terms.object->SetActive(!gate->URLOutLinkForTS.empty());

    const PopupStyle::StyledButton accept =
        PopupStyle::PrimaryButton(card, "ButtonAccept", {0.f, -410.f}, PopupStyle::kWideButtonSize);
    gate->ButtonAccept = accept.button;
    gate->TextButtonAccept = accept.label;
    // The age is reported first, then OnPressAccept saves it, runs acceptEvent and destroys the
    // gate. The two calls are separate because CheckServer needs the second without the first.
    accept.button->onClick.AddListener([gate] {
      gate->OnPressAcceptButton();
      gate->OnPressAccept();
    });
    // Keeps the view out of sight while the server is asked; a gate that is not required is
    // removed without ever showing it.
    view->SetActive(false);
  });
}

}  // namespace emberglen
