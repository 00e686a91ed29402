/*
 * Fills a fixed row of cards from a list of songs. A null song hides its card and leaves a gap,
 * and songs beyond the last card are not shown.
 */
#include "lobby/PopupShowUpdatedSongs.h"

#include "engine/core/GameObject.h"
#include "lobby/UpdateSongButton.h"

namespace emberglen {

void PopupShowUpdatedSongs::SetData(const std::vector<std::shared_ptr<SongData>>& updatedSongs) {
  for (size_t i = 0; i < updateSongButtons.size(); ++i) {
    UpdateSongButton* button = updateSongButtons[i];
    if (!button) continue;
    const bool used = i < updatedSongs.size() && updatedSongs[i];
    button->gameObject().SetActive(used);
    if (used) button->SetData(updatedSongs[i]);
  }
}

}  // namespace emberglen
