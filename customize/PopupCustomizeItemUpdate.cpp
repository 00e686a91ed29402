/*
 * Fills the popup from one update record: the content area's old objects go back to the pool, the
 * display object found by the record's name takes their place, and both texts are set by key. Null
 * widgets are skipped one by one.
 */
#include "customize/PopupCustomizeItemUpdate.h"

#include <vector>

#include "customize/CustomizeUpdateShowcase.h"
#include "data/CustomizeItemUpdateSheetData.h"
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/ObjectGenerator.h"

namespace emberglen {

void PopupCustomizeItemUpdate::SetData(const CustomizeItemUpdateSheetData& data) {
  ObjectGenerator* pool = ObjectGenerator::Instance();
  if (content) {
    // Copied out first, so that handing a child back may change the content's child list without
    // upsetting the loop.
    std::vector<engine::GameObject*> shown;
    for (size_t i = 0; i < content->childCount(); ++i) shown.push_back(content->GetChild(i));
    for (engine::GameObject* child : shown) pool->UnActiveObject(child);
    if (const auto display = CustomizeUpdateShowcase::TemplateFor(data.name)) {
      pool->GenerateObject(*display, content);
    } else {
      engine::Log::Warning("no display object for the customise-item update " + engine::Log::Quote(data.name));
    }
  }
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (textTitle) texts->SetLangValue(textTitle, data.keytitle);
  if (textDesc) texts->SetLangValue(textDesc, data.keydesc);
}

}  // namespace emberglen
