#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frame/Popup.h"

namespace emberglen {

class SongData;
class UpdateSongButton;

// The songs that came with this version, shown once after an update: one card each in a fixed
// row, the cards left over hidden.
class PopupShowUpdatedSongs : public Popup {
 public:
  static constexpr int kButtonCount = 3;

  std::array<UpdateSongButton*, kButtonCount> updateSongButtons{};

  void SetData(const std::vector<std::shared_ptr<SongData>>& updatedSongs);

  // Registers the template under "PopupShowUpdatedSongs" with the popup registry.
  static void RegisterTemplate();
};

}  // namespace emberglen
