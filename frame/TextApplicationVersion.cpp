/*
 * Fills the version label each time it is enabled, loading the configuration first because
 * AppVersion is read from it.
 */
#include "frame/TextApplicationVersion.h"

#include "data/GlobalSetting.h"
#include "data/LocalizingStringManager.h"

namespace emberglen {

void TextApplicationVersion::OnEnable() {
  GlobalSetting::LoadConfigData();
  LocalizingStringManager::Instance()->SetLangValueParam(text, "Title_Version", GlobalSetting::ConfigData.AppVersion);
}

}  // namespace emberglen
