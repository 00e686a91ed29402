/*
 * Picks the key anew at each enabling, so loadingTextType must be set before the panel appears.
 */
#include "frame/LoadingText.h"

#include "data/LocalizingStringManager.h"

namespace emberglen {

void LoadingText::OnEnable() { LocalizingStringManager::Instance()->SetLangValue(text, CurrentKey()); }

}  // namespace emberglen
