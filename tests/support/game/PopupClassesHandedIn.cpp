// Every game test program starts as the app does: the popup registry knows the popup classes of
// every layer before the first test builds a registry.
#include "app/PopupClasses.h"

namespace {

[[maybe_unused]] const bool kPopupClassesHandedIn = (emberglen::RegisterPopupClasses(), true);

}  // namespace
