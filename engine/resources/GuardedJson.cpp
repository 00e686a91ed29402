/*
 * Reads JSON text in stages: the byte count, then one scan for bracket depth, then the parser. The
 * first stage that fails fills the problem text and leaves the document empty. ParseJsonGuarded
 * adds a log line to that result, while ReadJsonGuarded leaves reporting to its caller.
 */
#include "engine/resources/GuardedJson.h"

#include <algorithm>
#include <new>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Depth of the deepest array or object, counted outside strings; stops once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    // Brackets inside strings do not nest, and an escaped quote does not end the string: "a\"[" is
    // one string with no depth.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // With a limit of 64, depth 64 passes and the 65th open bracket ends the scan with 65, which
      // the caller sees as over the limit.
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// A few bytes of the text around a position, escaped, to show where it went wrong.
std::string Around(std::string_view text, size_t byte) {
  // The parser counts bytes from 1. Byte 40 becomes index 39, and the excerpt is the 32 bytes from
  // index 23. The min keeps substr in range when the error lies at the end of the text.
  const size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
  const size_t from = at > 16 ? at - 16 : 0;
  return Log::Quote(text.substr(from, 32), 32);
}

}  // namespace

JsonReading ReadJsonGuarded(std::string_view text, const JsonLimits& limits) {
  JsonReading reading;
  if (text.size() > limits.maxBytes) {
    reading.problem = "larger than " + std::to_string(limits.maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
    return reading;
  }
  if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    reading.problem = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    return reading;
  }
  try {
    reading.document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    reading.problem = "not JSON near byte " + std::to_string(e.byte) + " (at \"" + Around(text, e.byte) + "\")";
  } catch (const nlohmann::json::out_of_range&) {
    reading.problem = "holds a number too large to read";
  } catch (const nlohmann::json::exception&) {
    reading.problem = "cannot be read as JSON";
  } catch (const std::bad_alloc&) {
    reading.problem = "too large to hold in memory";
  }
  return reading;
}

std::optional<nlohmann::json> ParseJsonGuarded(std::string_view text, std::string_view source,
                                               const JsonLimits& limits) {
  JsonReading reading = ReadJsonGuarded(text, limits);
  if (!reading.document) Log::Warning(std::string(source) + ": " + reading.problem);
  return std::move(reading.document);
}

}  // namespace engine
