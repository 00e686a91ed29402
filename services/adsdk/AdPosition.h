#pragma once

namespace emberglen::adsdk {

// Where a banner sits on the screen, centred across it.
enum class AdPosition { Top, Bottom };

}  // namespace emberglen::adsdk
