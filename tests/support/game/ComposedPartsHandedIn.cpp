// Every game test program starts as the app does: the lower layers know the parts of higher ones
// they show (popup classes, overlay and result buttons) before the first test builds any.
#include "app/ComposedParts.h"

namespace {

[[maybe_unused]] const bool kComposedPartsHandedIn = (emberglen::RegisterComposedParts(), true);

}  // namespace
