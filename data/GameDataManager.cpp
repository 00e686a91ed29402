#include "data/GameDataManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/SongData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace emberglen {
namespace {

// The rows of a table resource; a missing resource or one without rows gives none.
nlohmann::json Rows(const char* table) {
  const auto sheet = engine::Resources::LoadJson(std::string("Sheets/") + table);
  if (!sheet || !sheet->is_object() || !sheet->contains("dataArray") || !(*sheet)["dataArray"].is_array()) {
    return nlohmann::json::array();
  }
  return (*sheet)["dataArray"];
}

}  // namespace

void GameDataManager::Awake() {
  MonoSingleton::Awake();
  GetSongData();
  GetPresentBoxDropData();
  GetInstrument();
}

void GameDataManager::GetSongData() {
  songs.clear();
  for (const auto& row : Rows("SongSheet")) {
    try {
      auto song = std::make_shared<SongData>();
      song->id = row.at("id").get<int>();
      song->songJsonName = row.at("songjsonname").get<std::string>();
      song->difficulty = static_cast<Difficulty>(row.value("difficulty", 0));
      songs[song->id] = std::move(song);
    } catch (const nlohmann::json::exception& e) {
      engine::Log::Warning(std::string("SongSheet: row skipped: ") + e.what());
    }
  }
}

void GameDataManager::GetPresentBoxDropData() {
  presentBoxDropData.clear();
  for (const auto& row : Rows("PresentBoxDropSheet")) {
    if (!row.is_object()) continue;
    PresentBoxDropSheetData data;
    data.difficulty = static_cast<Difficulty>(row.value("difficulty", 0));
    data.type = row.value("type", 0);
    const auto& chances = row.contains("dropprobability") ? row["dropprobability"] : nlohmann::json::array();
    for (size_t i = 0; i < data.dropprobability.size() && i < chances.size(); ++i) {
      if (chances[i].is_number_integer()) data.dropprobability[i] = chances[i].get<int>();
    }
    presentBoxDropData.push_back(data);
  }
}

void GameDataManager::GetInstrument() {
  instrumentData.clear();
  for (const auto& row : Rows("InstrumentSheet")) {
    if (!row.is_object()) continue;
    InstrumentSheetData data;
    data.id = row.value("id", 0);
    data.name = row.value("name", std::string());
    data.unlocktype = row.value("unlocktype", -1);
    data.price = row.value("price", 0);
    instrumentData.push_back(std::move(data));
  }
}

int GameDataManager::GetPresentBoxProbability(Difficulty difficulty, int tier, bool isPlayedTier) const {
  const size_t band = tier > 5 ? 3 : tier == 5 ? 2 : tier >= 3 ? 1 : 0;
  const int type = isPlayedTier ? 1 : 0;
  for (const auto& row : presentBoxDropData) {
    if (row.difficulty == difficulty && row.type == type) return row.dropprobability[band];
  }
  return 0;
}

}  // namespace emberglen
