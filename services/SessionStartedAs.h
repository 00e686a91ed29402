#pragma once

namespace emberglen {

// How a play session began; the names are sent to analytics.
enum class SessionStartedAs { Resumed = 0, Relaunched = 1, FirstLaunch = 2 };

const char* ToString(SessionStartedAs sessionStartedAs);

}  // namespace emberglen
