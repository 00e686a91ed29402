#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Bounds on a document read from a file or a reply, checked before the parser sees it: the parsed
// tree is walked recursively (copies, dumps), so its depth must stay far below the stack's reach.
struct JsonLimits {
  size_t maxBytes = size_t{16} << 20;
  int maxDepth = 64;
};

// A document, or why the text is none: "larger than ...", "nested deeper than ...", "not JSON near
// byte N ...", "a number too large to read ...", each in our own words.
struct JsonReading {
  std::optional<nlohmann::json> document;
  std::string problem;
};

// Never throws: every parser exception (and an allocation failure) becomes the problem.
JsonReading ReadJsonGuarded(std::string_view text, const JsonLimits& limits = {});

// As ReadJsonGuarded, and a bad text is one warning line "<source>: <problem>".
std::optional<nlohmann::json> ParseJsonGuarded(std::string_view text, std::string_view source,
                                               const JsonLimits& limits = {});

}  // namespace engine
