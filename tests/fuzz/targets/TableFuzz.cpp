// A data table's text and every typed field read the game makes of its rows.
#include "data/SheetResource.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(table) {
  using emberglen::SheetResource;
  std::string problem;
  const auto rows = SheetResource::ParseRows(emberglen::fuzz::Text(data, size), problem);
  if (!rows) return;
  for (const auto& row : *rows) {
    if (!row.is_object()) continue;
    for (const auto& [field, value] : row.items()) {
      const char* name = field.c_str();
      const auto attempt = [&](auto read) {
        try {
          read();
        } catch (const emberglen::SheetRowError&) {
          // A row the loader reports and skips.
        }
      };
      attempt([&] { SheetResource::Int(row, name); });
      attempt([&] { SheetResource::IntIn(row, name, -5, 5); });
      attempt([&] { SheetResource::Float(row, name); });
      attempt([&] { SheetResource::Text(row, name); });
      attempt([&] { SheetResource::IntArray(row, name); });
    }
  }
}
