#pragma once

namespace emberglen {

// The first-launch tutorial: a tile choice, then a pointer at the first song's play button.
class TutorialFirstPlay {
 public:
  // Closes every popup and opens the tile choice; its closing focuses the first song.
  static void TutorialStart();
  // Points the tutorial blocker at the play button of the lobby list's first item when that item
  // is a song card; does nothing without a lobby, a list or a card.
  static void FocusFirstSong();
};

}  // namespace emberglen
