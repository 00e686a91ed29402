/*
 * Loads text, JSON, sprites, palettes and audio clips by a path relative to the assets folder.
 * Resolve checks the path and finds the file, ReadFile fetches the bytes, and the loader decodes
 * them. Sprites, palettes and clips are then cached under the path as asked, while text and JSON
 * are read anew on every call. Problems go through ReportOnce and come back as null or nullopt.
 * One State holds the caches, the root and the keys already reported, and its mutex is released
 * around file reading and decoding.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/GuardedJson.h"
#include "engine/resources/TextureAtlas.h"
#include "engine/resources/WavDecoder.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Looks a cached resource up by the path as asked, without building a key string.
struct PathHash {
  using is_transparent = void;
  // Lookups by string_view and stored std::string keys both come through here, so equal texts hash
  // alike.
  size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
template <typename T>
using PathMap = std::unordered_map<std::string, T, PathHash, std::equal_to<>>;

struct State {
  // Not recursive: ReportOnce, Resources::root and so Resolve lock it themselves, and must not be
  // called while it is held.
  std::mutex mutex;
  fs::path rootOverride;
  PathMap<std::shared_ptr<Sprite>> sprites;
  // Pictures share its pages, so a screen of them draws in few batches. Main thread only.
  std::unique_ptr<TextureAtlas> atlas;
  // A null value marks a palette that was missing or bad when first asked for.
  std::unordered_map<std::string, std::shared_ptr<const NamedColors>> palettes;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
  // Clips given by RegisterClip. LoadClip looks here before the file clips, and SetRoot leaves
  // them in place.
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> registered;
  std::unordered_set<std::string> reported;
};

State& S() {
  static State state;
  return state;
}

// Lookups repeat every frame in some screens; the log should say it once.
void ReportOnce(const std::string& key, std::string_view message) {
  {
    std::lock_guard lock(S().mutex);
    // Only the first insert of a key goes on to log. The lock ends with this block, so the log is
    // written without it.
    if (!S().reported.insert(key).second) return;
  }
  Log::Warning(message);
}

// Judges the text alone, without touching the disk. Only a whole piece equal to ".." is refused:
// "ui/../x" fails, while "a..b" passes.
bool IsSafe(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  // Drive letters and stream names on Windows; NUL would cut the name short.
  if (path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // At the last piece end is path.size(), so start becomes size + 1 and the loop stops. After a
  // trailing slash start equals size, where substr still gives a valid empty piece.
  while (start <= path.size()) {
    const size_t end = std::min(path.find_first_of("/\\", start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> Resolve(std::string_view path, std::initializer_list<const char*> extensions,
                                const char* kind) {
  if (!IsSafe(path)) {
    ReportOnce("refused:" + std::string(path), "refused resource path '" + std::string(path) +
                                                   "': it must be relative and stay inside the assets folder");
    return std::nullopt;
  }
  const fs::path base = Resources::root() / fs::path(std::string(path));
  std::error_code ec;
  // The path as given wins over one with an extension added. The error_code overload does not
  // throw; a path that cannot be examined counts as not found.
  if (fs::is_regular_file(base, ec)) return base;
  for (const char* extension : extensions) {
    fs::path candidate = base;
    // Appends rather than replaces, so "icon.v2" is tried as "icon.v2.png".
    candidate += extension;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  // The kind is part of the key, so one path missing both as text and as a sprite is reported for
  // each.
  ReportOnce(std::string(kind) + ":" + std::string(path),
             std::string("missing ") + kind + " '" + std::string(path) + "' in " + Resources::root().string());
  return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  // Binary mode keeps the bytes as they are; text mode on Windows would translate line endings and
  // damage images and audio.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

std::optional<std::string> ReadResource(std::string_view path, std::initializer_list<const char*> extensions,
                                        const char* kind) {
  const auto file = Resolve(path, extensions, kind);
  if (!file) return std::nullopt;
  auto content = ReadFile(*file);
  if (!content) ReportOnce(std::string("unreadable:") + std::string(path), "cannot read " + file->string());
  return content;
}

// "<name>.border.json" beside the picture: {"left":..,"bottom":..,"right":..,"top":..} in pixels.
SpriteBorder ReadBorder(const fs::path& image, std::string_view path) {
  fs::path sidecar = image;
  // The picture's own extension is replaced: "button.png" looks for "button.border.json".
  sidecar.replace_extension(".border.json");
  std::error_code ec;
  // A border is optional, so a missing one is not reported.
  if (!fs::is_regular_file(sidecar, ec)) return {};
  const auto text = ReadFile(sidecar);
  // An unreadable or unparsable file becomes a discarded value. That is not an object, so it ends
  // in the same report as a wrong shape.
  const auto json =
      text ? ReadJsonGuarded(*text).document.value_or(nlohmann::json(nlohmann::json::value_t::discarded))
           : nlohmann::json(nlohmann::json::value_t::discarded);
  SpriteBorder border;
  bool valid = json.is_object();
  // An absent side keeps its default. The first bad one clears valid, the later reads then do
  // nothing, and the whole border is dropped: {"left": 4, "top": -1} gives no border at all, not a
  // left of 4.
  const auto read = [&](const char* key, float& field) {
    if (!valid) return;
    const auto it = json.find(key);
    if (it == json.end()) return;
    valid = it->is_number() && it->get<float>() >= 0.f;
    if (valid) field = it->get<float>();
  };
  read("left", border.left);
  read("bottom", border.bottom);
  read("right", border.right);
  read("top", border.top);
  if (valid) return border;
  ReportOnce("bad-border:" + std::string(path),
             "ignored border of sprite '" + std::string(path) + "': " + sidecar.filename().string() +
                 " is not an object of non-negative numbers");
  return {};
}

// The running engine's audio device converts the clip now, so that no play has to.
void PrepareForPlay(const std::shared_ptr<const AudioClip>& clip) {
  if (clip && Engine::Exists()) Engine::Get().backend().audio().Prepare(clip);
}

// Swaps the caches into locals under the lock and lets them be destroyed after it is released, so
// no destructor runs while the mutex is held. Clearing the reported keys lets a problem that is
// still there be logged again.
void DropCaches(bool registeredToo) {
  PathMap<std::shared_ptr<Sprite>> sprites;
  std::unique_ptr<TextureAtlas> atlas;
  std::unordered_map<std::string, std::shared_ptr<const NamedColors>> palettes;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips, registered;
  {
    std::lock_guard lock(S().mutex);
    sprites.swap(S().sprites);
    atlas.swap(S().atlas);
    palettes.swap(S().palettes);
    clips.swap(S().clips);
    if (registeredToo) registered.swap(S().registered);
    S().reported.clear();
  }
  // The sprites release their textures here, outside the lock.
}

}  // namespace

// A folder set by SetRoot comes first, then a non-empty environment variable, then the folder
// fixed at build time. It is returned by value, so the copy is made while the lock is held.
fs::path Resources::root() {
  {
    std::lock_guard lock(S().mutex);
    if (!S().rootOverride.empty()) return S().rootOverride;
  }
  if (const char* env = std::getenv("EMBERGLEN_ASSETS"); env && *env) return env;
  return EMBERGLEN_ASSETS_DIR;
}

void Resources::SetRoot(fs::path folder) {
  // Cache keys do not include the root, so entries from the old folder would otherwise answer for
  // the new one. Registered clips come from no file and stay.
  DropCaches(false);
  std::lock_guard lock(S().mutex);
  S().rootOverride = std::move(folder);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto text = ReadResource(path, {".json", ".txt"}, "text");
  // Drops a UTF-8 byte order mark, three bytes that would otherwise show up as part of the text.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  const auto text = ReadResource(path, {".json"}, "JSON");
  if (!text) return std::nullopt;
  JsonReading reading = ReadJsonGuarded(*text);
  if (!reading.document) {
    ReportOnce("bad-json:" + std::string(path), "bad JSON in '" + std::string(path) + "': " + reading.problem);
  }
  return std::move(reading.document);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  {
    std::lock_guard lock(S().mutex);
    // Only sprites that loaded are found here. A failed load returns before the cache is written,
    // so the next call tries the file again.
    if (auto it = S().sprites.find(path); it != S().sprites.end()) return it->second;
  }
  const std::string key(path);
  const auto file = Resolve(path, {".png"}, "sprite");
  if (!file) return nullptr;
  // Decoding goes through the running engine's backend, so without an engine there is nothing to
  // decode with.
  if (!Engine::Exists()) {
    ReportOnce("no-engine:" + key, "sprite '" + key + "' asked for with no engine running");
    return nullptr;
  }
  const auto bytes = ReadFile(*file);
  const auto image = bytes ? Engine::Get().backend().DecodeImage(std::span(
                                 reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()))
                           : std::nullopt;
  if (!image) {
    ReportOnce("bad-sprite:" + key, "cannot decode sprite '" + key + "' (" + file->string() + ")");
    return nullptr;
  }
  // Made with the first sprite, and again with the first one after the caches are dropped.
  if (!S().atlas) S().atlas = std::make_unique<TextureAtlas>();
  auto sprite = S().atlas->Add(key, *image, ReadBorder(*file, path));
  std::lock_guard lock(S().mutex);
  S().sprites[key] = sprite;
  return sprite;
}

std::shared_ptr<const NamedColors> Resources::LoadColors(std::string_view path) {
  const std::string key(path);
  {
    std::lock_guard lock(S().mutex);
    if (auto it = S().palettes.find(key); it != S().palettes.end()) return it->second;
  }
  std::shared_ptr<const NamedColors> palette;
  if (const auto document = LoadJson(path)) {
    try {
      // Parse throws on a bad entry; palette then stays null and is cached like a missing one.
      palette = std::make_shared<const NamedColors>(NamedColors::Parse(*document));
    } catch (const std::exception& e) {
      ReportOnce("bad-palette:" + key, "bad palette '" + key + "': " + e.what());
    }
  }
  // A missing palette is remembered too: colours are asked for far more often than files change.
  std::lock_guard lock(S().mutex);
  // If another call stored this key in the meantime, its entry is kept and returned, so both
  // callers share one palette.
  return S().palettes.try_emplace(key, std::move(palette)).first->second;
}

std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view path) {
  const std::string key(path);
  {
    std::lock_guard lock(S().mutex);
    // A registered clip hides a file of the same name, even one already cached.
    if (auto it = S().registered.find(key); it != S().registered.end()) return it->second;
    if (auto it = S().clips.find(key); it != S().clips.end()) return it->second;
  }
  const auto bytes = ReadResource(path, {".wav"}, "clip");
  if (!bytes) return nullptr;
  std::string error;
  auto clip = DecodeWav(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), key, &error);
  if (!clip) {
    ReportOnce("bad-clip:" + key, "cannot decode clip '" + key + "': " + error);
    return nullptr;
  }
  auto shared = std::make_shared<const AudioClip>(std::move(*clip));
  // Done before the clip enters the cache and without the lock, so other lookups do not wait for
  // the conversion.
  PrepareForPlay(shared);
  std::lock_guard lock(S().mutex);
  // As with palettes, the first clip stored under a key wins and a later duplicate is discarded.
  return S().clips.try_emplace(key, std::move(shared)).first->second;
}

void Resources::RegisterClip(std::string name, std::shared_ptr<const AudioClip> clip) {
  PrepareForPlay(clip);
  std::lock_guard lock(S().mutex);
  // A null clip removes the registration, after which LoadClip falls back to the file of that
  // name.
  if (clip) S().registered[std::move(name)] = std::move(clip);
  else S().registered.erase(name);
}

void Resources::ClearCache() { DropCaches(true); }

}  // namespace engine
