#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/common/BoardTile.h"
#include "game/common/TileDesign.h"
#include "game/common/TileFace.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace emberglen {

class FootPrintAnimator;

// One column, `length` rows, held: a fill bar grows while the finger stays down and the points
// follow the time held.
class HoldTile : public BoardTile {
 public:
  bool isTouching = false;
  // Base sizes read when the object is created, to scale the label, effect and footprint.
  float originFontSize = 0.f;
  float originTileWidth = 0.f;
  float footPrintPosY = 0.f;
  engine::Text* textScore = nullptr;
  engine::RectTransform* soundLine = nullptr;
  engine::Image* touchImage = nullptr;
  engine::GameObject* touchEffect = nullptr;
  FootPrintAnimator* footPrintStartAnim = nullptr;
  std::string soundSpotPrefeb;
  // Which worn item of a player-made design gives this board's hold tiles their picture.
  LongPictureItem longPictureItem = LongPictureItem::Lip;
  std::shared_ptr<engine::Sprite> defaultImage;
  engine::CoroutineHandle playChordCoroutine;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 public:
  void Init() override;
  void SetData(const std::vector<Note>& notes, int col, int row, int length) override;
  void SetImage() override;
  void OnPointerDown(engine::PointerEventData& pointerEventData) override;
  void OnPointerUp(engine::PointerEventData& pointerEventData) override;
  void SetTileSize(float tileWidth, float tileHeight, float tileLength) override;

  // Starts the hold; it then advances one step per frame until released or held to its end.
  void Touching();

  static constexpr int kSoundSpotsInAdvance = 8;

  // Chart seconds held so far in the running hold.
  float heldTime() const { return heldTime_; }

 private:
  void HoldStep();
  void EndHold();
  void ReturnSoundSpots();
  void PlaceSoundSpots();

  bool holding_ = false;
  float totalHeight_ = 0.f;
  float heldTime_ = 0.f;
  float fullTime_ = 0.f;
  float holdSpeed_ = 0.f;
  std::vector<engine::GameObject*> soundSpots_;
  TileFace face_;
};

}  // namespace emberglen
