#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/Difficulty.h"
#include "data/InstrumentSheetData.h"
#include "data/PresentBoxDropSheetData.h"
#include "frame/MonoSingleton.h"

namespace emberglen {

class SongData;

// The static game content, loaded once from "Sheets/<table>" when the manager is created.
class GameDataManager : public MonoSingleton<GameDataManager> {
 public:
  std::map<int, std::shared_ptr<SongData>> songs;
  std::vector<PresentBoxDropSheetData> presentBoxDropData;
  std::vector<InstrumentSheetData> instrumentData;

  void GetSongData();
  void GetPresentBoxDropData();
  void GetInstrument();

  // Percent chance of a present box when a run reaches `tier` on a song of that difficulty.
  int GetPresentBoxProbability(Difficulty difficulty, int tier, bool isPlayedTier) const;

 protected:
  void Awake() override;
};

}  // namespace emberglen
