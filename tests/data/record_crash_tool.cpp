// Loads the player record the way a launch does, then changes and saves it over and over until it
// is killed. The first line tells what the load found: "<generation> <jewel> <best score of song 0>
// <unreadable-record warnings> <first play 0/1>". Every later line is a generation whose save has
// returned. When the test that started it dies, the next print hits a closed pipe and SIGPIPE ends
// this process too.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/GameDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/SongData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"

namespace {

constexpr const char* kGenerationKey = "record_crash_tool.generation";

bool Report(const std::string& line) {
  const std::string text = line + "\n";
  // One write below PIPE_BUF is atomic, so the reader never sees half a line.
  return write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_crash_tool <data folder>\n");
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  int unreadable = 0;
  engine::Log::AddListener([&unreadable](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning &&
        line.find(emberglen::PlayerDataManager::kUnreadableKeyPrefix) != std::string_view::npos) {
      ++unreadable;
    }
  });
  engine::EngineOptions options;
  options.platform.dataFolder = argv[1];
  options.platform.cacheFolder = std::filesystem::path(argv[1]) / "cache";
  options.platform.language = "en";
  options.seed = 1;
  engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), options);
  engine::InstallDefaultSystems(engine);

  // The record does not need the shipped tables, and drawing their art would slow every start:
  // one song carries the best score that follows the generation.
  engine::Resources::SetRoot(std::filesystem::path(argv[1]) / "no-assets");
  emberglen::GameDataManager::Instance()->songs = {{0, std::make_shared<emberglen::SongData>()}};
  emberglen::PlayerDataManager& player = *emberglen::PlayerDataManager::Instance();
  engine::Preferences& prefs = engine::Preferences::Instance();
  int generation = prefs.GetInt(kGenerationKey);
  if (!Report(std::to_string(generation) + " " + std::to_string(player.GetOwnJewel()) + " " +
              std::to_string(player.GetBestScore(0)) + " " + std::to_string(unreadable) + " " +
              (player.GetIsFirstPlay() ? "1" : "0"))) {
    return 1;
  }
  for (;;) {
    ++generation;
    player.GainJewel(1);
    player.SetBestScore(0, generation);
    prefs.SetInt(kGenerationKey, generation);
    player.SaveData();
    if (!Report(std::to_string(generation))) return 1;
  }
}
