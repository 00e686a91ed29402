/*
 * Names three difficulty levels by the numbers the content tables store, 0 to 2.
 */
#pragma once

namespace emberglen {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

}  // namespace emberglen
