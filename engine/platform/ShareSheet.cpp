/*
 * Saves the next drawn frame as a PNG in a folder chosen from the user's XDG settings or the
 * game's data folder. ShareScreen makes the folder, picks an unused file name from the title and
 * local time, and leaves the capture to the engine, whose answer becomes the Outcome passed to
 * `done`.
 */
#include "engine/platform/ShareSheet.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The game's name as one plain folder or file name: letters, digits, spaces, dashes.
std::string PlainName(std::string_view title) {
  // Other characters are dropped, not replaced: "Ember: Glen/2" becomes "Ember Glen2". A title
  // with no plain character at all falls back to "Shared".
  std::string name;
  for (const char c : title) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
    if (plain) name += c;
  }
  return name.empty() ? "Shared" : name;
}

// XDG_PICTURES_DIR from user-dirs.dirs: a line like XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> XdgPicturesDir() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path file = config && *config ? fs::path(config) / "user-dirs.dirs"
                                          : fs::path(home && *home ? home : ".") / ".config" / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    // The size test makes sure the closing quote is not the opening one that ends the key.
    if (!line.starts_with(kKey) || line.size() < kKey.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // "$HOME" is 5 characters, so with HOME at /home/me the value "$HOME/Pictures" becomes
    // /home/me/Pictures.
    if (value.starts_with("$HOME")) value = std::string(home ? home : "") + value.substr(5);
    // A pictures folder set to the home folder itself means the user has none.
    if (value.empty() || fs::path(value) == fs::path(home ? home : "")) return std::nullopt;
    return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

fs::path ShareSheet::PicturesFolder(std::string_view title) {
  if (const auto pictures = XdgPicturesDir()) return *pictures / PlainName(title);
  return Platform::dataFolder() / "Shared";
}

void ShareSheet::ShareScreen(std::string_view title, std::string_view, std::function<void(const Outcome&)> done) {
  const fs::path folder = PicturesFolder(title);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    // This failure reaches `done` before ShareScreen returns, whereas a capture reports later.
    done({false, folder, "cannot make " + folder.string() + ": " + error.message()});
    return;
  }
  const LocalDateTime now = Clock::LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d.%02d.%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  fs::path file = folder / (PlainName(title) + " " + stamp + ".png");
  // The stamp is only as fine as a second, so a second share within it gets " 2" before the
  // extension, the next " 3". Dots stand between hours, minutes and seconds because the name is
  // kept free of colons.
  for (int n = 2; fs::exists(file); ++n) file = folder / (PlainName(title) + " " + stamp + " " + std::to_string(n) + ".png");
  Engine::Get().CaptureNextFrame(file, [file, done = std::move(done)](bool written) {
    done(written ? Outcome{true, file, {}} : Outcome{false, file, "the screen could not be saved as " + file.string()});
  });
}

}  // namespace engine
