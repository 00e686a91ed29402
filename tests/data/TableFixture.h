/*
 * Gives table tests a headless engine that reads its assets from a folder private to the test.
 * SetUp creates that folder and makes it the resource root, the Write helpers fill it, and
 * TearDown undoes this in reverse. A test should write its tables before it asks for the data
 * built from them.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::testing {

// A headless engine whose assets are a private folder the test fills with tables.
class TableFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    // The base class goes first because dataDir() is used right after it.
    EngineFixture::SetUp();
    assets_ = dataDir() / "assets";
    std::filesystem::create_directories(assets_ / "Sheets");
    engine::Resources::SetRoot(assets_);
  }
  void TearDown() override {
    // Drops what was cached from this folder, so a later test that uses the same resource path
    // does not get this test's content.
    engine::Resources::ClearCache();
    engine::Resources::SetRoot({});
    EngineFixture::TearDown();
  }

  // Creates missing parent folders and replaces an existing file, so a test can write one path
  // twice. Binary mode keeps line endings as given.
  void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((assets_ / path).parent_path());
    std::ofstream(assets_ / path, std::ios::binary) << text;
  }
  void WriteSheet(const std::string& name, const std::vector<nlohmann::json>& rows) {
    nlohmann::json sheet = {{"SheetName", "Test"}, {"WorksheetName", name}};
    sheet["dataArray"] = rows;
    WriteFile("Sheets/" + name + ".json", sheet.dump());
  }

  // The tables the game cannot run without, each with the least it needs.
  void WriteRequiredTables() {
    // The outer braces are the row list and the next ones a row; nlohmann::json turns a list of
    // pairs that start with a string into an object.
    WriteSheet("PresentBoxDropSheet", {{{"difficulty", 0}, {"type", 0}, {"dropprobability", {10, 20, 30, 40}}}});
    WriteSheet("PresentBoxRewardSheet",
               {{{"rewardtype", 0}, {"percentage", 100}, {"easy", {5}}, {"normal", {10}}, {"hard", {15}}}});
    WriteSheet("PopularSongSheet", {{{"weeks", 1}, {"rank", {0}}, {"rankfluctuation", {0}}}});
    WriteSheet("DailySpinSheet",
               {{{"spintype", 0}, {"spinno", 1}, {"rewardtype", 0}, {"prob", 100}, {"rewardamount", 10}}});
    WriteSheet("InstrumentSheet", {{{"id", 0}, {"name", "Piano"}, {"unlocktype", -1}, {"price", 0}}});
    WriteSheet("CustomizeItemUpdateSheet",
               {{{"name", "First"}, {"updateversion", "1.1.0"}, {"keytitle", "T"}, {"keydesc", "D"}}});
  }

  size_t LogLinesWith(const std::string& text) const {
    size_t count = 0;
    for (const std::string& line : logLines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  std::filesystem::path assets_;
};

}  // namespace emberglen::testing
