#pragma once

namespace emberglen {

// Hands the popup registry the template of every popup class above the frame, as the scenes are
// registered: once, before the first scene.
void RegisterPopupClasses();

}  // namespace emberglen
