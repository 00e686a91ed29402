/*
 * Checks the art build from both ends: the pictures in the assets folder against a fresh paint,
 * and the messages for files or inputs that were tampered with. The drift test writes a full set
 * to a scratch folder, damages it and reads the lines `Differences` returns. The input test edits
 * copies of the shipped sources and expects `PaintAll` to throw. Each test gets its own scratch
 * folder, so the shipped files are only read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/png/PngCodec.h"
#include "tests/support/EngineFixture.h"
#include "tools/art/ArtBuild.h"

namespace emberglen::art {
namespace {

namespace fs = std::filesystem;

// Searches for a substring in any line, so the checks depend neither on the order of the lines nor
// on their full wording.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class ArtBuildTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = engine::testing::MakeTempFolder("emberglen-art"); }
  void TearDown() override { fs::remove_all(folder_); }

  void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path folder_;
};

// The pictures the game loads are the tool's output: a change to a painter, the palette or the
// tile designs without a fresh build (or a stale picture left behind) fails here.
TEST_F(ArtBuildTest, CommittedPicturesAreWhatTheToolPaints) {
  const ArtSet set = PaintAll(ArtSources::Shipped());
  // Guards the comparison below, which would have little to compare if `PaintAll` returned only a
  // few pictures.
  EXPECT_GT(set.pictures.size(), 100u);
  const auto differences = Differences(set, EMBERGLEN_ASSETS_DIR);
  EXPECT_TRUE(differences.empty()) << "run `emberglen_art build` and commit assets/Art:\n" << Joined(differences);
}

// Starts from a set that compares equal, so each line reported later comes from damage done here.
TEST_F(ArtBuildTest, DifferencesNameEachDriftedFile) {
  const ArtSet set = PaintAll(ArtSources::Shipped());
  Write(set, folder_);
  ASSERT_TRUE(Differences(set, folder_).empty()) << Joined(Differences(set, folder_));

  // One pixel two levels off, a border lost, a mapping edited and a picture nobody makes.
  const fs::path star = folder_ / "Art/Classic/star.png";
  auto image = engine::LoadImageFile(star);
  ASSERT_TRUE(image);
  // Lowers the red byte of pixel (48, 48). Two levels is the smallest change that counts, since
  // `Differences` lets a channel be one level off.
  image->rgba[(48 * image->width + 48) * 4] -= 2;
  ASSERT_TRUE(engine::SavePng(*image, star));
  fs::remove(folder_ / "Art/engine/rounded-16.border.json");
  WriteText(folder_ / "Art/TileDataLink.json", R"({"tiles": []})");
  fs::copy_file(star, folder_ / "Art/Classic/old-star.png");

  const auto lines = Differences(set, folder_);
  // The exact count shows that each kind of damage is reported once and that untouched files add
  // no lines.
  EXPECT_EQ(lines.size(), 4u) << Joined(lines);
  EXPECT_TRUE(Mentions(lines, "Art/Classic/star: pixels differ from what the tool paints (1)")) << Joined(lines);
  EXPECT_TRUE(Mentions(lines, "Art/engine/rounded-16: has no border file")) << Joined(lines);
  EXPECT_TRUE(Mentions(lines, "Art/TileDataLink.json: differs")) << Joined(lines);
  EXPECT_TRUE(Mentions(lines, "Art/Classic/old-star.png: not made by the tool")) << Joined(lines);

  // Removed only after the count above, which would otherwise be five.
  fs::remove(folder_ / "Art/Result/ring.png");
  EXPECT_TRUE(Mentions(Differences(set, folder_), "Art/Result/ring: missing"));
}

// A faulty input stops the build and names the entry, instead of committing half a set.
TEST_F(ArtBuildTest, FaultyInputsStopTheBuildNamingTheEntry) {
  const ArtSources shipped = ArtSources::Shipped();
  nlohmann::json designs = nlohmann::json::parse(std::ifstream(shipped.tileDesigns));
  // The index counts from zero and appears unchanged in the expected message as `tiles[1]`.
  designs["tiles"][1]["pattern"] = "plaid";
  WriteText(folder_ / "designs.json", designs.dump());
  try {
    PaintAll({shipped.palette, folder_ / "designs.json"});
    // Reached only when `PaintAll` did not throw, which would otherwise let the test pass without
    // checking a message.
    ADD_FAILURE() << "an unknown pattern was painted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("tiles[1]: unknown pattern \"plaid\""), std::string::npos) << e.what();
  }

  nlohmann::json palette = nlohmann::json::parse(std::ifstream(shipped.palette));
  // The file stays valid JSON with one name fewer, so the error comes from the lookup while
  // painting, not from parsing.
  palette.erase("JewelFace");
  WriteText(folder_ / "palette.json", palette.dump());
  try {
    PaintAll({folder_ / "palette.json", shipped.tileDesigns});
    ADD_FAILURE() << "a picture was painted with a colour the palette lacks";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no colour named 'JewelFace'"), std::string::npos) << e.what();
  }

  // Parsed afresh to drop the "plaid" pattern, which could otherwise raise its own error in place
  // of the one wanted here.
  designs = nlohmann::json::parse(std::ifstream(shipped.tileDesigns));
  designs["items"]["ClothTop"][2]["shadow"] = "#22348A99";
  WriteText(folder_ / "designs.json", designs.dump());
  try {
    PaintAll({shipped.palette, folder_ / "designs.json"});
    ADD_FAILURE() << "a shadow outside the palette was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("items.ClothTop[2].shadow"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace emberglen::art
