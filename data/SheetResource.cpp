/*
 * Reads JSON tables and hands out the fields of their rows with strict type checks. LoadRows
 * fetches the text and passes it to ParseRows, which takes out the `dataArray` list; the field
 * readers then work on one row at a time. A table that cannot be used comes back as none with a
 * reason, while a bad field throws SheetRowError. ReportRow words and logs the message for a row
 * that is given up, so a caller can catch the error and go on with the next row.
 */
#include "data/SheetResource.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/resources/GuardedJson.h"
#include "engine/resources/Resources.h"

namespace emberglen {
namespace {

// The result refers into `row`, so it must not outlive it. A field holding null counts as present
// here and is turned down by the type check of the reader.
const nlohmann::json& Field(const nlohmann::json& row, const char* field) {
  if (!row.is_object()) throw SheetRowError("not an object");
  const auto it = row.find(field);
  if (it == row.end()) throw SheetRowError(std::string("no field '") + field + "'");
  return *it;
}

// A whole number that fits an int (3 or 3.0), else none: a float's own cast is undefined out of range.
std::optional<int> WholeInt(const nlohmann::json& value) {
  constexpr auto kLow = std::numeric_limits<int>::min();
  constexpr auto kHigh = std::numeric_limits<int>::max();
  // Unsigned goes first because `is_number_integer` is true for unsigned values too. Read as long
  // long, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto number = value.get<unsigned long long>();
    return number <= static_cast<unsigned long long>(kHigh) ? std::optional(static_cast<int>(number)) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    return number >= kLow && number <= kHigh ? std::optional(static_cast<int>(number)) : std::nullopt;
  }
  if (!value.is_number_float()) return std::nullopt;
  const double number = value.get<double>();
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well. The
  // range is tested before the cast below, and 2.5 is refused because its truncation, 2, differs
  // from it.
  if (!(number >= kLow && number <= kHigh) || number != std::trunc(number)) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

std::optional<nlohmann::json> SheetResource::LoadRows(std::string_view name, std::string* problem) {
  const std::string path = "Sheets/" + std::string(name);
  // The line is logged even when the caller passes no `problem`.
  const auto fail = [&](const std::string& why) -> std::optional<nlohmann::json> {
    const std::string line = path + ": " + why;
    engine::Log::Warning(line);
    if (problem) *problem = line;
    return std::nullopt;
  };
  // Checked here so that the table is reported by its own name, once, in one line.
  std::error_code ec;
  const std::filesystem::path file = engine::Resources::root() / (path + ".json");
  // With `ec` this call reports errors by returning false instead of throwing, so a path that
  // cannot be examined also counts as missing.
  if (!std::filesystem::is_regular_file(file, ec)) return fail("missing");
  const auto text = engine::Resources::LoadText(path);
  if (!text) return fail("missing");
  std::string why;
  auto rows = ParseRows(*text, why);
  if (!rows) return fail("not a table: " + why);
  return rows;
}

// `problem` is written only on failure. An empty `dataArray` is a success with no rows.
std::optional<nlohmann::json> SheetResource::ParseRows(std::string_view text, std::string& problem) {
  engine::JsonReading reading = engine::ReadJsonGuarded(text);
  const auto fail = [&](std::string why) -> std::optional<nlohmann::json> {
    problem = std::move(why);
    return std::nullopt;
  };
  if (!reading.document) return fail(reading.problem);
  nlohmann::json& sheet = *reading.document;
  if (!sheet.is_object()) return fail("the document is not an object");
  const auto rows = sheet.find("dataArray");
  if (rows == sheet.end()) return fail("no dataArray");
  if (!rows->is_array()) return fail("dataArray is not an array");
  // `reading` is local and ends here, so the rows are moved out rather than copied.
  return std::move(*rows);
}

int SheetResource::Int(const nlohmann::json& row, const char* field) {
  const auto& value = Field(row, field);
  const auto whole = WholeInt(value);
  if (!whole) throw SheetRowError(std::string("field '") + field + "' is not a whole number within range");
  return *whole;
}

// Both `low` and `high` are allowed values.
int SheetResource::IntIn(const nlohmann::json& row, const char* field, int low, int high) {
  const int value = Int(row, field);
  if (value < low || value > high) {
    throw SheetRowError(std::string("field '") + field + "' is " + std::to_string(value) + ", outside " +
                        std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

float SheetResource::Float(const nlohmann::json& row, const char* field) {
  const auto& value = Field(row, field);
  // Anything but a number becomes NaN, which fails the comparison below. That one negated test
  // therefore refuses wrong types, NaN and values too large for a float, such as 1e39.
  const double number = value.is_number() ? value.get<double>() : std::nan("");
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
    throw SheetRowError(std::string("field '") + field + "' is not a number within range");
  }
  return static_cast<float>(number);
}

std::string SheetResource::Text(const nlohmann::json& row, const char* field) {
  const auto& value = Field(row, field);
  if (!value.is_string()) throw SheetRowError(std::string("field '") + field + "' is not a text");
  return value.get<std::string>();
}

// One bad item refuses the whole array, so positions never shift against a parallel list. An empty
// array is accepted.
std::vector<int> SheetResource::IntArray(const nlohmann::json& row, const char* field) {
  const auto& value = Field(row, field);
  if (!value.is_array()) throw SheetRowError(std::string("field '") + field + "' is not an array");
  std::vector<int> numbers;
  for (const auto& item : value) {
    const auto whole = WholeInt(item);
    if (!whole) throw SheetRowError(std::string("field '") + field + "' holds something not a whole number within range");
    numbers.push_back(*whole);
  }
  return numbers;
}

// Only logs and returns the text; leaving the row out is up to the loop that calls this. `index`
// is printed as given.
std::string SheetResource::ReportRow(std::string_view name, size_t index, std::string_view why) {
  const std::string line =
      "Sheets/" + std::string(name) + ": row " + std::to_string(index) + " skipped: " + std::string(why);
  engine::Log::Warning(line);
  return line;
}

}  // namespace emberglen
