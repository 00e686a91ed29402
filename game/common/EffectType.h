#pragma once

namespace emberglen {

// How the icons of a reward flight travel: straight to the counter, or bursting out first.
enum class EffectType { Move = 0, Spread_Move = 1 };

}  // namespace emberglen
