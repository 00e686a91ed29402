#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

class BoardCore;
class BoardTile;
class HoldTile;
class RestartTile;
class ShortTile;
class StartTile;
class WideTile;

// The pieces every mode's board is built of. Each tile builder lays out a kind's picture and parts
// around the tile component the mode chose for it, so the modes' boards look and behave alike and
// differ only in the tile classes they register.
class BoardTemplates {
 public:
  static constexpr const char* kSoundSpot = "SoundSpot";
  static constexpr const char* kDivider = "GameLineDivider";
  static constexpr const char* kTileFail = "TileFail";
  // One cell of a four-column board on the 1080-unit reference width; tiles are resized when laid.
  static constexpr float kCellWidth = 270.f;

  static void BuildShort(engine::GameObject& root, ShortTile& tile);
  static void BuildWide(engine::GameObject& root, WideTile& tile);
  // One or two columns wide, as the tile spans.
  static void BuildHold(engine::GameObject& root, HoldTile& tile);
  // The two-column card; a mode adds its labels to the returned face.
  static engine::Image* BuildStart(engine::GameObject& root, StartTile& tile);
  static void BuildRestart(engine::GameObject& root, RestartTile& tile);

  // The card every tile kind starts from: the tile's root sized `columns` cells wide, its opacity
  // group, the soft shadow and the face picture inset by `gap`. Returns the face, which takes touches.
  static engine::Image* BuildCard(engine::GameObject& root, BoardTile& tile, int columns,
                                  std::shared_ptr<engine::Sprite> face, engine::Color color, float gap);
  // A picture or a label on a new child `name`; neither takes touches.
  static engine::Image* AddPicture(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                                   engine::Color color, bool sliced);
  static engine::Text* AddLabel(engine::GameObject& parent, const char* name, float size, engine::Color color);
  // A label of a board's scene, over the board: one centred line outlined in night that lets touches
  // through, in a box of `size` at `position` from the `anchor` point of `parent`.
  static engine::Text* AddOverlayLabel(engine::GameObject* parent, const char* name, engine::Vector2 position,
                                       engine::Vector2 size, float fontSize, engine::Color color,
                                       engine::Vector2 anchor = {0.5f, 0.5f});

  // The templates every board shares: the fail marker, the hold tile's sound spot and the divider.
  static void RegisterShared();
  // Registers the template `name` as a tile of class `T` built by `build` (one of the builders above,
  // or a mode's own on top of one).
  template <class T, class Build>
  static void RegisterTile(const std::string& name, Build build) {
    engine::Templates::Register(name, [build](engine::GameObject& root) { build(root, *root.AddComponent<T>()); });
  }

  // The warm glow between the board's background and its dividers that fades in as a song goes on:
  // it tints the lanes, not the tiles, and lets touches through.
  static engine::Image* AddAfterBackground(BoardCore& board);

  // The board's view inside `parent` (stretched over it): the dark background that takes touches
  // on empty space, the column dividers (GameLine), the scrolling board, a `Board`, and the lane
  // keys over it.
  template <class Board>
  static Board* CreateBoard(engine::GameObject* parent) {
    engine::GameObject* holder = CreateBoardView(parent);
    Board* board = holder->AddComponent<Board>();
    ConnectBackground(*holder, *board);
    ConnectLaneKeys(*holder, *board);
    return board;
  }

 private:
  // Returns the object the board goes on.
  static engine::GameObject* CreateBoardView(engine::GameObject* parent);
  static void ConnectBackground(engine::GameObject& boardObject, BoardCore& board);
  static void ConnectLaneKeys(engine::GameObject& boardObject, BoardCore& board);
};

}  // namespace emberglen
