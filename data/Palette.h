#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"

namespace emberglen {

// The interface's colours, by the names the palette file "Art/palette" gives them.
enum class Hue {
  // Screens and the board.
  Night,
  Mist,
  Board,
  BoardLane,
  Divider,
  Tile,
  Shadow,
  // The game's own: ember for what is lit and the main actions, glow for titles and sparks, ink for
  // outlines and dark faces, red for failures and alerts.
  Ember,
  Glow,
  Ink,
  Red,
  // Dialogs, and the dimming behind them and behind the tutorial.
  Card,
  CardEdge,
  Text,
  Violet,
  ButtonLabel,
  Chip,
  BackBlock,
  Shade,
  // The lobby's song list.
  SongCard,
  SongCardTop,
  LockedCard,
  LockLip,
  Muted,
  Preview,
  Heart,
  Notice,
  // The result, the house adverts (their difficulty marks) and the engine showcase.
  Like,
  BonusYellow,
  AdBadge,
  Easy,
  Normal,
  ShowcasePanel,
  ShowcaseOutline,
  ShowcaseRow,
  ShowcaseRowAlt,
  // The player's own name among the versus players.
  MyName,
  // The editor's skin colours, the first being a new design's.
  Skin0,
  Skin1,
  Skin2,
  Skin3,
  Skin4,
  Skin5,
  Skin6,
};

// The one way code reaches an interface colour. A name the palette lacks (or a missing palette)
// shows as magenta, with one log line, so the gap is seen rather than hidden.
class Palette {
 public:
  static constexpr const char* kResource = "Art/palette";
  static constexpr engine::Color kMissing{1.f, 0.f, 1.f, 1.f};

  static engine::Color Get(Hue hue);
  // A colour that data names (an art mapping, a table), by its palette name.
  static engine::Color Named(std::string_view name);

  static constexpr std::array<std::pair<Hue, std::string_view>, 44> kNames = {{
      {Hue::Night, "Night"},
      {Hue::Mist, "Mist"},
      {Hue::Board, "Board"},
      {Hue::BoardLane, "BoardLane"},
      {Hue::Divider, "Divider"},
      {Hue::Tile, "Tile"},
      {Hue::Shadow, "Shadow"},
      {Hue::Ember, "Ember"},
      {Hue::Glow, "Glow"},
      {Hue::Ink, "Ink"},
      {Hue::Red, "Red"},
      {Hue::Card, "Card"},
      {Hue::CardEdge, "CardEdge"},
      {Hue::Text, "Text"},
      {Hue::Violet, "Violet"},
      {Hue::ButtonLabel, "ButtonLabel"},
      {Hue::Chip, "Chip"},
      {Hue::BackBlock, "BackBlock"},
      {Hue::Shade, "Shade"},
      {Hue::SongCard, "SongCard"},
      {Hue::SongCardTop, "SongCardTop"},
      {Hue::LockedCard, "LockedCard"},
      {Hue::LockLip, "LockLip"},
      {Hue::Muted, "Muted"},
      {Hue::Preview, "Preview"},
      {Hue::Heart, "Heart"},
      {Hue::Notice, "Notice"},
      {Hue::Like, "Like"},
      {Hue::BonusYellow, "BonusYellow"},
      {Hue::AdBadge, "AdBadge"},
      {Hue::Easy, "Easy"},
      {Hue::Normal, "Normal"},
      {Hue::ShowcasePanel, "ShowcasePanel"},
      {Hue::ShowcaseOutline, "ShowcaseOutline"},
      {Hue::ShowcaseRow, "ShowcaseRow"},
      {Hue::ShowcaseRowAlt, "ShowcaseRowAlt"},
      {Hue::MyName, "MyName"},
      {Hue::Skin0, "Skin0"},
      {Hue::Skin1, "Skin1"},
      {Hue::Skin2, "Skin2"},
      {Hue::Skin3, "Skin3"},
      {Hue::Skin4, "Skin4"},
      {Hue::Skin5, "Skin5"},
      {Hue::Skin6, "Skin6"},
  }};
};

// Indexing by Hue needs the table in enumerator order.
consteval bool NamesFollowTheEnum() {
  for (size_t i = 0; i < Palette::kNames.size(); ++i) {
    if (static_cast<size_t>(Palette::kNames[i].first) != i) return false;
  }
  return static_cast<size_t>(Hue::Skin6) + 1 == Palette::kNames.size();
}
static_assert(NamesFollowTheEnum(), "Palette::kNames must list every Hue in enumerator order");

}  // namespace emberglen
