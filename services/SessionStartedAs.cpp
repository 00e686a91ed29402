/*
 * Maps how a session began to its analytics name, using Resumed for a value outside the
 * enumerators.
 */
#include "services/SessionStartedAs.h"

namespace emberglen {

const char* ToString(SessionStartedAs sessionStartedAs) {
  switch (sessionStartedAs) {
    case SessionStartedAs::Resumed:
      return "Resumed";
    case SessionStartedAs::Relaunched:
      return "Relaunched";
    case SessionStartedAs::FirstLaunch:
      return "FirstLaunch";
  }
  return "Resumed";
}

}  // namespace emberglen
