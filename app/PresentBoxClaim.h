#pragma once

#include <nlohmann/json.hpp>

namespace emberglen::app {

class HeadlessRun;

// Opens the present boxes of a run that has just ended through the popup's own buttons, as a
// player would, and gives what they held, one entry a box; an empty list when no box popup opens.
nlohmann::json ClaimPresentBoxes(HeadlessRun& headless);

}  // namespace emberglen::app
