#pragma once

namespace emberglen {

// Hands the lower layers the parts of higher ones that they show but may not name: the frame its
// popup classes and its get-jewels-by-ad button, the classic result the lobby's song button. Once,
// before the first scene, as the scenes are registered.
void RegisterComposedParts();

}  // namespace emberglen
