/*
 * Reads the palette file into named colours and looks them up for the painters, turning each
 * failure into an exception that says which file or name was at fault.
 */
#include "tools/art/ArtPalette.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace emberglen::art {

ArtPalette ArtPalette::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot read the palette");
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded()) throw std::runtime_error(file.string() + ": not JSON");
  try {
    return ArtPalette(engine::NamedColors::Parse(document));
  } catch (const std::exception& e) {
    // The parser's message is kept and gets the file's path in front.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

engine::Color ArtPalette::operator()(std::string_view name) const {
  if (const auto color = colors_.Find(name)) return *color;
  // Throwing here leaves no fallback colour that could slip into a picture unnoticed.
  throw std::runtime_error("the palette has no colour named '" + std::string(name) + "'");
}

}  // namespace emberglen::art
