#pragma once

namespace emberglen {

// How the versus scene was entered.
enum class PVPEnterWhere { LOBBY = 0, INVITATION = 1 };

constexpr const char* ToString(PVPEnterWhere where) { return where == PVPEnterWhere::INVITATION ? "INVITATION" : "LOBBY"; }

}  // namespace emberglen
