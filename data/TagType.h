#pragma once

namespace emberglen {

// The badge on a song's or tile's button.
enum class TagType { None = -1, Hot = 0, New = 1 };

}  // namespace emberglen
