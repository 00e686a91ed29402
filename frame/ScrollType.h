#pragma once

namespace emberglen {

// The direction a list scrolls in; a line of items runs across it.
enum class ScrollType { Horizontal = 0, Vertical = 1 };

}  // namespace emberglen
