// The lane keys file as a player may have edited it.
#include "game/common/LaneKeyBindings.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(controls) {
  std::string problem;
  emberglen::LaneKeyBindings::Parse(emberglen::fuzz::Text(data, size), problem);
}
