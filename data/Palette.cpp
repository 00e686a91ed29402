/*
 * Gives interface colours by hue or by name from the loaded palette. Both routes go through
 * Current, which asks Resources for the palette on each call and resolves the colours again when
 * it gets a different one. A hue is then a plain array index, while a free name is searched in the
 * palette itself.
 */
#include "data/Palette.h"

#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace emberglen {
namespace {

// The palette's colours in Hue order, resolved once for each loaded palette file.
struct Resolved {
  // Holding the old palette keeps its address from being reused, so comparing pointers reliably
  // shows a change.
  std::shared_ptr<const engine::NamedColors> source;
  std::array<engine::Color, Palette::kNames.size()> colors;
  // With no palette loaded, the null pointer equals the initial `source`; without this flag the
  // first call would skip filling the colours.
  bool ready = false;
};

void ReportMissing(std::string_view name) {
  // Remembers the names already logged, so a colour asked for repeatedly gives one line.
  static std::set<std::string, std::less<>> reported;
  if (reported.emplace(name).second) engine::Log::Warning("palette: no colour named '" + std::string(name) + "'");
}

engine::Color Lookup(const engine::NamedColors* palette, std::string_view name) {
  if (!palette) return Palette::kMissing;
  if (const auto color = palette->Find(name)) return *color;
  ReportMissing(name);
  return Palette::kMissing;
}

const Resolved& Current() {
  static Resolved resolved;
  std::shared_ptr<const engine::NamedColors> palette = engine::Resources::LoadColors(Palette::kResource);
  if (!resolved.ready || palette != resolved.source) {
    for (size_t i = 0; i < Palette::kNames.size(); ++i) {
      resolved.colors[i] = Lookup(palette.get(), Palette::kNames[i].second);
    }
    resolved.source = std::move(palette);
    resolved.ready = true;
  }
  return resolved;
}

}  // namespace

engine::Color Palette::Get(Hue hue) { return Current().colors[static_cast<size_t>(hue)]; }

engine::Color Palette::Named(std::string_view name) { return Lookup(Current().source.get(), name); }

}  // namespace emberglen
