#pragma once

namespace emberglen {

// Hands the frame the parts of the layers above it that it shows but may not name: the popup
// classes and the get-jewels-by-ad button. Once, before the first scene, as the scenes are
// registered.
void RegisterFrameParts();

}  // namespace emberglen
