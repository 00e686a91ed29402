// Every game test program starts as the app does: the frame knows the popup classes and the
// overlay button of the layers above it before the first test builds a registry or an overlay.
#include "app/FrameParts.h"

namespace {

[[maybe_unused]] const bool kFramePartsHandedIn = (emberglen::RegisterFrameParts(), true);

}  // namespace
