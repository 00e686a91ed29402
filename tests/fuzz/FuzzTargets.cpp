/*
 * Keeps the target list in a function-local static, so registrations during start-up find it
 * already built.
 */
#include "tests/fuzz/FuzzTargets.h"

namespace emberglen::fuzz {

std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

}  // namespace emberglen::fuzz
