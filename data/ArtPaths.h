#pragma once

#include <array>
#include <string_view>

namespace emberglen {

// Where the art tool (tools/art) writes each committed picture, as paths under assets/ that the
// game loads: the one list both sides name them by.
struct ArtPaths {
  static constexpr std::string_view kTitleSky = "Art/Title/sky";
  static constexpr std::string_view kWindowIcon = "Art/Title/icon";

  static constexpr std::string_view kStar = "Art/Classic/star";
  static constexpr std::string_view kCrown = "Art/Classic/crown";
  static constexpr std::string_view kReplay = "Art/Classic/replay";
  static constexpr std::string_view kJewel = "Art/Classic/jewel";
  static constexpr std::string_view kPresentBox = "Art/Classic/present-box";
  static constexpr std::string_view kWideFace = "Art/Classic/wide-face";
  static constexpr std::array<std::string_view, 2> kStartFace = {"Art/Classic/start-star", "Art/Classic/start-crown"};
  static constexpr std::string_view kEmberGradient = "Art/Classic/ember-gradient";

  static constexpr std::string_view kRing = "Art/Result/ring";
  static constexpr std::string_view kHeart = "Art/Result/heart";
  static constexpr std::string_view kHeartOutline = "Art/Result/heart-outline";
  static constexpr std::string_view kPlay = "Art/Result/play";
  static constexpr std::string_view kHome = "Art/Result/home";

  // By tier step: stars, then crowns.
  static constexpr std::array<std::string_view, 2> kTierOn = {"Art/Tier/star-on", "Art/Tier/crown-on"};
  static constexpr std::array<std::string_view, 2> kTierOff = {"Art/Tier/star-off", "Art/Tier/crown-off"};
  static constexpr std::string_view kSparkle = "Art/Effect/sparkle";

  static constexpr std::string_view kIconTiles = "Art/Lobby/icon-tiles";
  static constexpr std::string_view kIconCustomize = "Art/Lobby/icon-customize";
  static constexpr std::string_view kIconSpin = "Art/Lobby/icon-spin";
  static constexpr std::string_view kIconShare = "Art/Lobby/icon-share";
  static constexpr std::string_view kIconVersus = "Art/Lobby/icon-versus";
  static constexpr std::string_view kIconSpeed = "Art/Lobby/icon-speed";
  static constexpr std::string_view kTutorialFrame = "Art/Lobby/tutorial-frame";
  static constexpr std::string_view kTutorialArrow = "Art/Lobby/tutorial-arrow";
  static constexpr std::string_view kJewelAdPlay = "Art/Lobby/jewel-ad-play";
  static constexpr std::string_view kPresentBoxClosed = "Art/Lobby/present-box-closed";
  static constexpr std::string_view kPresentBoxOpened = "Art/Lobby/present-box-opened";

  static constexpr std::string_view kRankUp = "Art/UI/rank-up";
  static constexpr std::string_view kRankDown = "Art/UI/rank-down";
  // 1st, 2nd, 3rd, then every later position.
  static constexpr std::array<std::string_view, 4> kRankTop = {"Art/UI/rank-1", "Art/UI/rank-2", "Art/UI/rank-3",
                                                               "Art/UI/rank-other"};
  static constexpr std::string_view kTagHot = "Art/UI/tag-hot";
  static constexpr std::string_view kTagNew = "Art/UI/tag-new";
  static constexpr std::string_view kUnlockAd = "Art/UI/unlock-ad";
  static constexpr std::string_view kUnlockPuzzle = "Art/UI/unlock-puzzle";
  // By Difficulty: easy, normal, hard.
  static constexpr std::array<std::string_view, 3> kDifficulty = {"Art/UI/difficulty-easy", "Art/UI/difficulty-normal",
                                                                  "Art/UI/difficulty-hard"};
  static constexpr std::string_view kLock = "Art/UI/lock";
  // The mark on the chosen entry of a list.
  static constexpr std::string_view kCheck = "Art/UI/check";

  // The versus trophies by place, from first.
  static constexpr std::array<std::string_view, 4> kVersusTrophy = {"Art/Versus/trophy-1", "Art/Versus/trophy-2",
                                                                    "Art/Versus/trophy-3", "Art/Versus/trophy-4"};
  // A player's card: the player's own and an opponent's, nine-sliced.
  static constexpr std::string_view kVersusCardMine = "Art/Versus/card-mine";
  static constexpr std::string_view kVersusCardOther = "Art/Versus/card-other";
  // An empty slot waiting for a player, and the mark over a player who is out.
  static constexpr std::string_view kVersusWaiting = "Art/Versus/waiting";
  static constexpr std::string_view kVersusOut = "Art/Versus/out";
};

}  // namespace emberglen
