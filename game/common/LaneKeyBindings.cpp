/*
 * Maps keys to lanes and back, and reads a player's own choice of keys from a small JSON file.
 * Load checks the file on disk and hands its text to Parse, which turns each entry into a key
 * through KeyFromName. The result is all or nothing: either every lane comes from the file, or all
 * of them keep their defaults. KeyName goes the other way, for showing a key on screen.
 */
#include "game/common/LaneKeyBindings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/GuardedJson.h"

namespace emberglen {

using engine::KeyCode;

namespace {

constexpr std::pair<std::string_view, KeyCode> kNamedKeys[] = {
    {"Space", KeyCode::Space}, {"Left", KeyCode::Left}, {"Right", KeyCode::Right},
    {"Up", KeyCode::Up},       {"Down", KeyCode::Down},
};

// Letters and digits are converted by arithmetic here and in KeyFromName, so A to Z and Num0 to
// Num9 must each stay consecutive in KeyCode.
int Offset(KeyCode key, KeyCode first) { return static_cast<int>(key) - static_cast<int>(first); }

}  // namespace

std::optional<int> LaneKeyBindings::LaneOf(KeyCode key) const {
  for (int i = 0; i < kLanes; ++i) {
    if (lanes[static_cast<size_t>(i)] == key) return i;
  }
  return std::nullopt;
}

// Letters match in either case, 'c' and 'C' both giving A + 2, but the longer names must match
// exactly: "Space" is read, "space" is not.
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
  const auto complain = [&](const std::string& why) {
    engine::Log::Warning(engine::Log::Quote(file.string()) + ": " + why + "; using the keys D F J K");
    return LaneKeyBindings{};
  };
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) return complain("not a regular file");
  // The size is checked before anything is allocated, so an oversized file is never read into
  // memory.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) return complain("unreadable or larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // A file that has shrunk since it was measured ends the read early and counts as unreadable.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) return complain("unreadable");
  std::string problem;
  if (auto bindings = Parse(text, problem)) return *bindings;
  return complain(problem);
}

std::optional<LaneKeyBindings> LaneKeyBindings::Parse(std::string_view text, std::string& problem) {
  const auto complain = [&](std::string why) -> std::optional<LaneKeyBindings> {
    problem = std::move(why);
    return std::nullopt;
  };
  engine::JsonReading reading = engine::ReadJsonGuarded(text, {.maxBytes = kMaxFileBytes, .maxDepth = 8});
  if (!reading.document) return complain(reading.problem);
  const nlohmann::json& doc = *reading.document;
  if (!doc.is_object()) return complain("not a JSON object");
  const auto lanes = doc.find("lanes");
  // The end() test must come first, since the other two dereference the iterator.
  if (lanes == doc.end() || !lanes->is_array() || lanes->size() != kLanes) {
    return complain("\"lanes\" must list four key names");
  }
  LaneKeyBindings bindings;
  std::set<KeyCode> used;
  for (int i = 0; i < kLanes; ++i) {
    const nlohmann::json& entry = (*lanes)[static_cast<size_t>(i)];
    if (!entry.is_string()) return complain("lane " + std::to_string(i + 1) + " is not a key name");
    // get_ref needs the entry to hold a string, hence the is_string check before it.
    const std::string& name = entry.get_ref<const std::string&>();
    const auto key = KeyFromName(name);
    if (!key) return complain("unknown key \"" + engine::Log::Quote(name, 32) + "\"");
    // Compares keys rather than spellings, so "d" and "D" together are refused. LaneOf returns the
    // first match, so a repeated key would leave the later lane unreachable.
    if (!used.insert(*key).second) return complain("key \"" + name + "\" is bound twice");
    bindings.lanes[static_cast<size_t>(i)] = *key;
  }
  return bindings;
}

}  // namespace emberglen
