#include "data/SheetResource.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace emberglen {
namespace {

const nlohmann::json& Field(const nlohmann::json& row, const char* field) {
  if (!row.is_object()) throw SheetRowError("not an object");
  const auto it = row.find(field);
  if (it == row.end()) throw SheetRowError(std::string("no field '") + field + "'");
  return *it;
}

bool IsWhole(const nlohmann::json& value) {
  if (value.is_number_integer()) return true;
  return value.is_number_float() &&
         value.get<double>() == static_cast<double>(static_cast<long long>(value.get<double>()));
}

}  // namespace

std::optional<nlohmann::json> SheetResource::LoadRows(std::string_view name, std::string* problem) {
  const std::string path = "Sheets/" + std::string(name);
  const auto fail = [&](const std::string& why) -> std::optional<nlohmann::json> {
    const std::string line = path + ": " + why;
    engine::Log::Warning(line);
    if (problem) *problem = line;
    return std::nullopt;
  };
  // Checked here so that the table is reported by its own name, once, in one line.
  std::error_code ec;
  const std::filesystem::path file = engine::Resources::root() / (path + ".json");
  if (!std::filesystem::is_regular_file(file, ec)) return fail("missing");
  const auto text = engine::Resources::LoadText(path);
  if (!text) return fail("missing");
  nlohmann::json sheet;
  try {
    sheet = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    return fail(std::string("not a table: ") + e.what());
  }
  if (!sheet.is_object()) return fail("not a table: the document is not an object");
  const auto rows = sheet.find("dataArray");
  if (rows == sheet.end()) return fail("not a table: no dataArray");
  if (!rows->is_array()) return fail("not a table: dataArray is not an array");
  return *rows;
}

int SheetResource::Int(const nlohmann::json& row, const char* field) {
  const auto& value = Field(row, field);
  if (!IsWhole(value)) throw SheetRowError(std::string("field '") + field + "' is not a whole number");
  return value.get<int>();
}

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
  if (!value.is_number()) throw SheetRowError(std::string("field '") + field + "' is not a number");
  return value.get<float>();
}

std::string SheetResource::Text(const nlohmann::json& row, const char* field) {
  const auto& value = Field(row, field);
  if (!value.is_string()) throw SheetRowError(std::string("field '") + field + "' is not a text");
  return value.get<std::string>();
}

std::vector<int> SheetResource::IntArray(const nlohmann::json& row, const char* field) {
  const auto& value = Field(row, field);
  if (!value.is_array()) throw SheetRowError(std::string("field '") + field + "' is not an array");
  std::vector<int> numbers;
  for (const auto& item : value) {
    if (!IsWhole(item)) throw SheetRowError(std::string("field '") + field + "' holds something not a whole number");
    numbers.push_back(item.get<int>());
  }
  return numbers;
}

std::string SheetResource::ReportRow(std::string_view name, size_t index, std::string_view why) {
  const std::string line =
      "Sheets/" + std::string(name) + ": row " + std::to_string(index) + " skipped: " + std::string(why);
  engine::Log::Warning(line);
  return line;
}

}  // namespace emberglen
