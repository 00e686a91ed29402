/*
 * Builds two kinds of card for the editor's item list: a placeholder with a localized text, and
 * the item card with its picture, lock panel and marks. A single RegisterTemplate call registers
 * both builders. The item builder lays out the object tree back to front and saves the parts that
 * change later in the component's fields, then ties the two buttons to OnClick and UnlockItem. It
 * picks no item and hides nothing, so a fresh card means little until the component has been given
 * its data.
 */
#include "customize/CustomizeItemScroll.h"
#include "customize/CustomizeItemScrollItem.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "lobby/LockUI.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kItemSize{210.f, 210.f};
constexpr engine::Vector2 kLockBoxSize{176.f, 58.f};

void RegisterPlaceholder() {
  engine::Templates::Register(CustomizeItemScroll::kPlaceholderTemplate, [](engine::GameObject& root) {
    root.transform().sizeDelta = kItemSize;
    engine::GameObject* face = engine::GameObject::Create("Face", &root);
    face->transform().Stretch({6.f, 6.f});
    PopupStyle::Rounded(face, 28, Palette::Get(Hue::Chip));
    engine::Text* text = PopupStyle::Label(&root, "Text", {}, {180.f, 170.f}, 34.f, Palette::Get(Hue::Muted));
    // The text starts at 34 and may shrink to 20, which lets longer translations fit the 180 x 170
    // box.
    text->outlineDistance = 0.f;
    text->bestFit = true;
    text->bestFitMinSize = 20.f;
    LocalizingStringManager::Instance()->SetLangValue(text, "Customize_Item_More");
  });
}

}  // namespace

void CustomizeItemScrollItem::RegisterTemplate() {
  RegisterPlaceholder();
  engine::Templates::Register(kTemplateName, [](engine::GameObject& root) {
    root.transform().sizeDelta = kItemSize;
    auto* item = root.AddComponent<CustomizeItemScrollItem>();
    // Behind the card, so it shows as a rim around it.
    engine::GameObject* frame = engine::GameObject::Create("SelectFrame", &root);
    // The negative inset reaches past the root: the frame is 214 wide and the card 198 on a 210
    // item, which leaves a rim of 8 on each side.
    frame->transform().Stretch({-2.f, -2.f});
    PopupStyle::Rounded(frame, 34, Palette::Get(Hue::Ember));
    item->selectFrame = frame;
    engine::GameObject* face = engine::GameObject::Create("Face", &root);
    face->transform().Stretch({6.f, 6.f});
    engine::Image* card = PopupStyle::Rounded(face, 28, Palette::Get(Hue::SongCard), true);
    engine::Button* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(card);
    // The callback holds a plain pointer, so it relies on the item and the button belonging to the
    // same object and going away together.
    button->onClick.AddListener([item] { item->OnClick(); });

    engine::GameObject* window = engine::GameObject::Create("Picture", &root);
    window->transform().Stretch({14.f, 14.f});
    // Clips the figure to the window, since a zoomed figure would otherwise spill over the card's
    // edge and its neighbours.
    window->AddComponent<engine::RectMask>();
    engine::GameObject* figure = PopupStyle::Box("Figure", window, {}, {kItemSize.y, kItemSize.y});
    // Body and item are both stretched inside this one figure, so scaling or moving it keeps the
    // garment aligned with the character.
    item->zoom = &figure->transform();
    engine::GameObject* body = engine::GameObject::Create("Body", figure);
    body->transform().Stretch();
    item->bodyImage = PopupStyle::Picture(body, GameDataManager::Instance()->tileDataLink.customizeBody,
                                          Palette::Get(Hue::Skin0).WithAlpha(0.55f));
    engine::GameObject* picture = engine::GameObject::Create("Item", figure);
    picture->transform().Stretch();
    item->itemImage = PopupStyle::Picture(picture, nullptr);

    engine::GameObject* lock = engine::GameObject::Create("LockPanel", &root);
    lock->transform().Stretch({6.f, 6.f});
    PopupStyle::Rounded(lock, 28, Palette::Get(Hue::Shade).WithAlpha(0.45f));
    engine::GameObject* box = PopupStyle::Box("LockUI", lock, {0.f, 14.f}, kLockBoxSize, {0.5f, 0.f});
    engine::Image* boxFace = PopupStyle::Rounded(box, 29, Palette::Get(Hue::Chip), true);
    item->lockUI = LockUI::Build(*box);
    engine::Button* unlock = box->AddComponent<engine::Button>();
    unlock->SetTargetGraphic(boxFace);
    // The box has a button of its own, so paying from the list stays separate from the card's
    // OnClick.
    unlock->onClick.AddListener([item] { item->UnlockItem(); });
    item->lockPanel = lock;

    // Anchored to the top right corner and pulled 18 inwards on both axes; being created last, it
    // lies over the lock panel.
    engine::GameObject* mark = PopupStyle::Box("NewMark", &root, {-18.f, -18.f}, {40.f, 40.f}, {1.f, 1.f});
    PopupStyle::Picture(mark, engine::GeneratedSprites::Get().Circle(40), Palette::Get(Hue::Notice));
    item->newMark = mark;
  });
}

}  // namespace emberglen
