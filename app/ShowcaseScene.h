#pragma once

namespace emberglen::app {

// The scene shown until the game's own scenes exist: pictures, motion, fades, a scroll list and a
// line of text in each of the game's eight languages, to check the engine end to end.
void RegisterShowcaseScene();
inline constexpr const char* kShowcaseScene = "Showcase";

}  // namespace emberglen::app
