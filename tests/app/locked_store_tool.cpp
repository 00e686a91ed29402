// Starts the game headless on a data folder, as a player would, and prints what the start found
// as one JSON line once the save notice shows (or after ten seconds of frames): {"jewel",
// "firstPlay", "notice"}. Then it plays frames and meets a save moment every half second, printing
// {"saves": n} after each, until it is killed.
#include <nlohmann/json.hpp>

#include <iostream>

#include "app/soak/HeadlessGame.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/RecordSaveNotice.h"
#include "frame/ScreenNotice.h"

namespace {

constexpr int kMaxFramesToNotice = 500;
constexpr int kFramesPerSave = 25;

}  // namespace

int main(int argc, char** argv) {
  using namespace emberglen;
  if (argc != 2) {
    std::cerr << "usage: locked_store_tool DATA_DIR\n";
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  app::HeadlessGame game({argv[1], "en", 1, true});
  if (!game.Start(std::cerr)) return 1;
  for (int frame = 0; frame < kMaxFramesToNotice && !RecordSaveNotice::Instance()->told(); ++frame) {
    game.engine().Step();
  }
  PlayerDataManager& player = *PlayerDataManager::Instance();
  std::cout << nlohmann::json{{"jewel", player.GetOwnJewel()},
                              {"firstPlay", player.GetIsFirstPlay()},
                              {"notice", ScreenNotice::Instance()->text()}}
                   .dump()
            << std::endl;
  for (int saves = 1;; ++saves) {
    for (int frame = 0; frame < kFramesPerSave; ++frame) game.engine().Step();
    player.GainJewel(1);
    player.SaveData();
    std::cout << nlohmann::json{{"saves", saves}}.dump() << std::endl;
  }
}
