/*
 * Builds the chart's JSON text by plain concatenation in a fixed layout. Texts pass through
 * JsonString for quoting, while times go in as bare numbers, which works because Decimal::Text
 * gives digits without an exponent.
 */
#include "app/chart/ChartWriter.h"

#include <cstdio>

namespace emberglen::app {
namespace {

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          quoted += escaped;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

}  // namespace

std::string ChartWriter::Render(const ChartScore& score) {
  std::string text = "{\n  \"header\": {\"name\": " + JsonString(score.name) + ", \"slow\": " + JsonString(score.slow) +
                     ", \"fast\": " + JsonString(score.fast) + "},\n  \"tracks\": [\n    {\"notes\": [\n";
  for (size_t i = 0; i < score.entries.size(); ++i) {
    const ChartEntry& entry = score.entries[i];
    // The comma depends on the index because JSON allows none after the last element. An empty
    // score gives an empty array.
    text += "      {\"name\": " + JsonString(entry.name) + ", \"time\": " + entry.time.Text() +
            ", \"duration\": " + entry.duration.Text() + "}" + (i + 1 < score.entries.size() ? ",\n" : "\n");
  }
  return text + "    ]}\n  ]\n}\n";
}

}  // namespace emberglen::app
