#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The platform's way to share a picture of the game. On the desktop a share is a PNG of the screen
// saved where the player keeps pictures: the XDG pictures folder (from user-dirs.dirs) under a
// folder named after the game, or the data folder's "Shared" folder when there is none.
class ShareSheet {
 public:
  struct Outcome {
    bool shared = false;
    std::filesystem::path file;  // where the picture went
    std::string problem;         // why not, for a warning
  };

  // Shares the screen as the next frame draws it; `done` hears the outcome on the main thread.
  // `title` is the game's display name, `text` a line to go with the picture.
  static void ShareScreen(std::string_view title, std::string_view text, std::function<void(const Outcome&)> done);

  // The folder desktop shares go into for a game called `title`.
  static std::filesystem::path PicturesFolder(std::string_view title);
};

}  // namespace engine
