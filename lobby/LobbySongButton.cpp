#include "lobby/LobbySongButton.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/LocalizingStringManager.h"
#include "game/classic/GameManager.h"
#include "frame/SceneControlManager.h"
#include "game/classic/TextFormat.h"
#include "game/common/TierUI.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/SongPlayManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* DifficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Normal: return "Normal";
    case Difficulty::Hard: return "Hard";
  }
  return "Easy";
}

}  // namespace

engine::Color LobbySongButton::DifficultyColor(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return engine::Color::Hex(0x3CC48A);
    case Difficulty::Normal: return engine::Color::Hex(0xF2A93B);
    case Difficulty::Hard: return engine::Color::Hex(0xE5484D);
  }
  return engine::Color::Hex(0x3CC48A);
}

void LobbySongButton::SetData(std::shared_ptr<SongData> song, int rank, std::optional<int> rankChange) {
  songData = std::move(song);
  rank_ = rank;
  rankChange_ = rankChange;
  Refresh();
}

void LobbySongButton::Refresh() {
  if (!songData) return;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  // "Composer - Title"
  const std::string info = texts->GetSongInfo(songData->id);
  const auto dash = info.find('-');
  if (textComposer) texts->SetTextString(textComposer, dash == std::string::npos ? "" : Trimmed(info.substr(0, dash)));
  if (textSongName) texts->SetTextString(textSongName, texts->GetSongName(songData->id));
  if (textNumber) {
    texts->SetTextString(textNumber, TextFormat::Format("{0}.", rank_ < 0 ? songData->id + 1 : rank_ + 1));
  }
  if (textRankChange) {
    const int change = rankChange_.value_or(0);
    textRankChange->gameObject().SetActive(rank_ >= 0 && change != 0);
    textRankChange->text = (change > 0 ? "+" : "-") + std::to_string(std::abs(change));
  }
  if (textDifficulty) texts->SetLangValue(textDifficulty, std::string("Difficulty_") + DifficultyName(songData->difficulty));
  if (imageDifficulty) imageDifficulty->color = DifficultyColor(songData->difficulty);
  if (tierUI) tierUI->ShowTier(PlayerDataManager::Instance()->GetSongTier(songData->id), true);
}

void LobbySongButton::OnPressPlayGame() {
  if (!songData) return;
  PlayerDataManager* player = PlayerDataManager::Instance();
  if (!player->isUnlockedSong(songData->id)) return;
  GameManager::currentSong = songData;
  SongPlayManager::Instance()->StopSong();
  SoundManager::Instance()->PlaySFX("qorv_lobby_play");
  AppEventManager::Instance()->SendAppEventInitialLaunchFunnel(AppEventManager::InitialLaunchFunnelSteps::_03_3FirstPlay,
                                                               "N/A");
  AppEventManager::gameStartPlacement = GameStartPlacement::EndRecommend;
  // The very first play shows how a run is played while the scene loads.
  const bool firstPlay = player->GetIsFirstPlay() && player->GetSesseionPlayCount() == 0;
  SceneControlManager::Instance()->LoadSceneAsync(
      SceneType::Game, firstPlay ? LoadingType::Tutorial_Game_Play : LoadingType::Fade_Default, firstPlay ? 4.f : 1.f);
  if (player->GetSesseionPlayCount() == 0 && !player->GetIsFirstPlay()) {
    AdNetworkManager::Instance()->ShowInterstitial(InterstitialADPlcacement::Lobby);
  }
}

}  // namespace emberglen
