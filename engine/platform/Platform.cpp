/*
 * Keeps the process-wide record of backend, folders, language and device identifier, and answers
 * the game's system queries from it. Init fills the record and Shutdown empties it; in between,
 * screen, clipboard, browser and screenshot calls are forwarded to the backend. Without a backend
 * those calls do nothing or return a default value, so they may come before Init or after
 * Shutdown.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/WebAddress.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct PlatformState {
  Backend* backend = nullptr;
  fs::path dataFolder;
  fs::path cacheFolder;
  std::string language;
  std::string deviceId;
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

// A variable that is set but empty counts as unset. With no usable HOME either, the folder ends up
// relative to the working directory.
fs::path XdgFolder(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value && *value) return fs::path(value) / "emberglen";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / fallback / "emberglen";
}

std::string NewDeviceId() {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) {
    id += "0123456789abcdef"[nibble(device)];
    // Dashes follow the 8th, 12th, 16th and 20th digits, giving groups of 8, 4, 4, 4 and 12 and 36
    // characters in all.
    if (i == 7 || i == 11 || i == 15 || i == 19) id += '-';
  }
  return id;
}

std::string LoadOrCreateDeviceId(const fs::path& folder) {
  const fs::path file = folder / "device-id";
  std::string id;
  if (std::ifstream in(file); in) std::getline(in, id);
  // A missing file or a first line shorter than 16 characters falls through and gets a new
  // identifier.
  if (id.size() >= 16) return id;
  id = NewDeviceId();
  // The new identifier goes to a side file first and then takes the real name by rename. The inner
  // block closes the stream, and so flushes it, before that rename.
  const fs::path temp = folder / "device-id.tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  // The identifier is still returned and serves this run, but the next launch will not find it and
  // will make another.
  if (ec) Log::Warning("could not keep the device identifier in " + file.string() + ": " + ec.message());
  return id;
}

}  // namespace

fs::path Platform::DefaultDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
fs::path Platform::DefaultCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

std::string Platform::LanguageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // Empty variables are skipped, so the first one with text decides, even when a later one names
    // another language.
    if (!value || !*value) continue;
    std::string locale(value);
    // "ko_KR.UTF-8" and "sr_RS@latin" carry the language before the codeset or modifier.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Compared after the cut, so "C.UTF-8" also gives "en".
    if (locale == "C" || locale == "POSIX") return "en";
    return locale;
  }
  return "en";
}

// The data folder has to exist before the device identifier is loaded, since a new one is written
// there. Only the backend's address is kept, so the backend must outlive every use up to Shutdown.
void Platform::Init(const Config& config, Backend& backend) {
  PlatformState& s = State();
  s.backend = &backend;
  s.dataFolder = config.dataFolder.empty() ? DefaultDataFolder() : config.dataFolder;
  s.cacheFolder = config.cacheFolder.empty() ? DefaultCacheFolder() : config.cacheFolder;
  s.language = config.language.empty() ? LanguageFromEnvironment() : config.language;
  std::error_code ec;
  fs::create_directories(s.dataFolder, ec);
  if (ec) Log::Warning("could not create the data folder " + s.dataFolder.string() + ": " + ec.message());
  fs::create_directories(s.cacheFolder, ec);
  s.deviceId = LoadOrCreateDeviceId(s.dataFolder);
}

// The record is overwritten in place, so references handed out earlier by the getters stay valid
// but now read as empty.
void Platform::Shutdown() { State() = PlatformState{}; }

const std::string& Platform::deviceUniqueIdentifier() { return State().deviceId; }
const std::string& Platform::systemLanguage() { return State().language; }
Vector2 Platform::screenSize() { return State().backend ? State().backend->screenSize() : Vector2{}; }

ScreenOrientation Platform::orientation() {
  const Vector2 size = screenSize();
  // A square screen counts as portrait.
  return size.x > size.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

const fs::path& Platform::dataFolder() { return State().dataFolder; }
const fs::path& Platform::cacheFolder() { return State().cacheFolder; }

bool Platform::IsWebAddress(std::string_view url) { return WebAddress::Parse(url).has_value(); }

bool Platform::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("refused to open a non-web address: " + std::string(url.substr(0, 200)));
    return false;
  }
  return State().backend && State().backend->OpenURL(std::string(url));
}

void Platform::SetClipboard(std::string_view text) {
  if (State().backend) State().backend->SetClipboard(text);
}

std::string Platform::GetClipboard() { return State().backend ? State().backend->GetClipboard() : std::string(); }

void Platform::SetTextInputActive(bool active) {
  if (State().backend) State().backend->SetTextInputActive(active);
}

bool Platform::CaptureScreenshot(const fs::path& pngPath) {
  return State().backend && State().backend->renderer().CaptureScreen(pngPath);
}

}  // namespace engine
