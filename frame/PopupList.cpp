/*
 * Maps a popup type to the name of its template. Creating the registry runs the registrars, whose
 * builders go to engine::Templates and whose names land in the lists and the map that GetPopup
 * reads. SetPopupClasses has to run before the registry is created, since RegisterAll reads the
 * registrars in Awake.
 */
#include "frame/PopupList.h"

#include <utility>

#include "frame/PopupCommon.h"
#include "frame/PopupWarning.h"

namespace emberglen {

std::vector<PopupList::TemplateRegistrar>& PopupList::PopupClasses() {
  static std::vector<TemplateRegistrar> registrars;
  return registrars;
}

void PopupList::SetPopupClasses(std::vector<TemplateRegistrar> registrars) {
  PopupClasses() = std::move(registrars);
}

void PopupList::RegisterAll() {
  PopupWarning::RegisterTemplate();
  PopupCommon::RegisterTemplate();
  for (const TemplateRegistrar registerTemplate : PopupClasses()) registerTemplate();
}

void PopupList::Awake() {
  // RegisterAll leads back to Instance() through Register, so the base's Awake runs first.
  MonoSingleton::Awake();
  RegisterAll();
  for (size_t i = 0; i < listPopupType.size() && i < listPopupObject.size(); ++i) {
    dicPopupList[listPopupType[i]] = listPopupObject[i];
  }
}

void PopupList::Register(PopupType type, engine::Templates::Builder builder) {
  // The registry first: creating it registers every popup class's own template, which a builder
  // given here must then replace.
  PopupList* registry = Instance();
  const std::string name = ToString(type);
  engine::Templates::Register(name, std::move(builder));
  registry->Add(type, name);
}

void PopupList::Add(PopupType type, const std::string& name) {
  // A type listed earlier keeps its name and adds nothing to either list.
  if (dicPopupList.contains(type)) return;
  listPopupType.push_back(type);
  listPopupObject.push_back(name);
  dicPopupList[type] = name;
}

const char* PopupList::GetPopup(PopupType type) const {
  if (const auto it = dicPopupList.find(type); it != dicPopupList.end() && engine::Templates::Has(it->second)) {
    return it->second.c_str();
  }
  // Also reached when a listed name has no template.
  if (type == PopupType::PopupNone || !engine::Templates::Has(ToString(type))) return nullptr;
  return ToString(type);
}

}  // namespace emberglen
