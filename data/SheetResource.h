#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace emberglen {

// A row field that is missing or of the wrong kind; the message names the field.
class SheetRowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A data table resource "Sheets/<name>": {"SheetName", "WorksheetName", "dataArray": [rows]}.
class SheetResource {
 public:
  // The table's rows, or none with one log line "Sheets/<name>: missing" or
  // "Sheets/<name>: not a table: <why>" (also into `problem` when given).
  static std::optional<nlohmann::json> LoadRows(std::string_view name, std::string* problem = nullptr);
  // The rows of a table's text, or none and why (in `problem`, without the table's name).
  static std::optional<nlohmann::json> ParseRows(std::string_view text, std::string& problem);

  // Typed row fields; they throw SheetRowError naming the field.
  static int Int(const nlohmann::json& row, const char* field);
  // An integer field that must lie in [low, high].
  static int IntIn(const nlohmann::json& row, const char* field, int low, int high);
  static float Float(const nlohmann::json& row, const char* field);
  static std::string Text(const nlohmann::json& row, const char* field);
  static std::vector<int> IntArray(const nlohmann::json& row, const char* field);

  // Logs "Sheets/<name>: row <index> skipped: <why>" and returns that line.
  static std::string ReportRow(std::string_view name, size_t index, std::string_view why);
};

}  // namespace emberglen
