#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "engine/core/Templates.h"
#include "frame/PopupType.h"

namespace emberglen {

// The registry of popup templates. A template is an engine::Templates builder registered under the
// popup type's name (ToString(type)); its root carries the popup's class. Each popup class offers
// `static void RegisterTemplate()` (written next to the class, e.g. PopupWarningTemplate.cpp), which
// calls PopupList::Register; the registry calls every one of them when it is created: the frame's
// own, and those of the layers above, which the app hands in.
class PopupList : public engine::MonoSingleton<PopupList> {
 public:
  using TemplateRegistrar = void (*)();

  // Parallel lists: the pair at one index is one entry.
  std::vector<PopupType> listPopupType;
  std::vector<std::string> listPopupObject;
  std::map<PopupType, std::string> dicPopupList;

  // Registers `builder` with engine::Templates under ToString(type) and lists the pair (again
  // registering a type replaces its builder).
  static void Register(PopupType type, engine::Templates::Builder builder);
  // The RegisterTemplate of every popup class above the frame; kept for every later registry.
  static void SetPopupClasses(std::vector<TemplateRegistrar> registrars);

  // The template name for the type, or nullptr. A type not listed still resolves when a template
  // of its own name exists, so templates registered straight with engine::Templates open too.
  const char* GetPopup(PopupType type) const;

 protected:
  void Awake() override;

 private:
  void Add(PopupType type, const std::string& name);
  // The popup classes' RegisterTemplate calls.
  static void RegisterAll();
  static std::vector<TemplateRegistrar>& PopupClasses();
};

}  // namespace emberglen
