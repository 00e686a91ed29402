#include "game/common/LaneKeyBindings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace emberglen {

using engine::KeyCode;

namespace {

constexpr std::pair<std::string_view, KeyCode> kNamedKeys[] = {
    {"Space", KeyCode::Space}, {"Left", KeyCode::Left}, {"Right", KeyCode::Right},
    {"Up", KeyCode::Up},       {"Down", KeyCode::Down},
};

int Offset(KeyCode key, KeyCode first) { return static_cast<int>(key) - static_cast<int>(first); }

}  // namespace

std::optional<int> LaneKeyBindings::LaneOf(KeyCode key) const {
  for (int i = 0; i < kLanes; ++i) {
    if (lanes[static_cast<size_t>(i)] == key) return i;
  }
  return std::nullopt;
}

std::optional<KeyCode> LaneKeyBindings::KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (c - '0'));
  }
  for (const auto& [text, key] : kNamedKeys) {
    if (text == name) return key;
  }
  return std::nullopt;
}

std::string LaneKeyBindings::KeyName(KeyCode key) {
  if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + Offset(key, KeyCode::A)));
  if (key >= KeyCode::Num0 && key <= KeyCode::Num9) {
    return std::string(1, static_cast<char>('0' + Offset(key, KeyCode::Num0)));
  }
  for (const auto& [text, named] : kNamedKeys) {
    if (named == key) return std::string(text);
  }
  return {};
}

std::filesystem::path LaneKeyBindings::DefaultFile() { return engine::Platform::dataFolder() / "controls.json"; }

LaneKeyBindings LaneKeyBindings::Load(const std::filesystem::path& file) {
  LaneKeyBindings bindings;
  std::ifstream in(file);
  if (!in) return bindings;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const auto complain = [&](const std::string& why) {
    engine::Log::Warning(file.string() + ": " + why + "; using the keys D F J K");
    return LaneKeyBindings{};
  };
  if (doc.is_discarded() || !doc.is_object()) return complain("not a JSON object");
  const auto lanes = doc.find("lanes");
  if (lanes == doc.end() || !lanes->is_array() || lanes->size() != kLanes) {
    return complain("\"lanes\" must list four key names");
  }
  std::set<KeyCode> used;
  for (int i = 0; i < kLanes; ++i) {
    const nlohmann::json& entry = (*lanes)[static_cast<size_t>(i)];
    const auto key = entry.is_string() ? KeyFromName(entry.get<std::string>()) : std::nullopt;
    if (!key) return complain("unknown key " + entry.dump());
    if (!used.insert(*key).second) return complain("key " + entry.dump() + " is bound twice");
    bindings.lanes[static_cast<size_t>(i)] = *key;
  }
  return bindings;
}

}  // namespace emberglen
