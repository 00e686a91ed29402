#include "frame/TextApplicationVersion.h"

#include "data/GlobalSetting.h"
#include "engine/ui/Text.h"
#include "frame/TextFormat.h"

namespace emberglen {

void TextApplicationVersion::OnEnable() {
  GlobalSetting::LoadConfigData();
  if (text) text->text = TextFormat::Format(kFormat, GlobalSetting::ConfigData.AppVersion);
}

}  // namespace emberglen
