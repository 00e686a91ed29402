/*
 * Runs the static Resources loader against files planted in a temporary assets folder. Tests write
 * files, load them by path without leaving the folder, and then check the returned object together
 * with the log lines. The loader's root and cache outlive a single test, so the fixture sets the
 * root before each test and clears both afterwards. Covered are path refusal, extension lookup,
 * caching, one-time reporting, and the formats for text, JSON, clips, sprites and palettes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/backend/png/PngCodec.h"
#include "engine/resources/Resources.h"
#include "engine/resources/WavDecoder.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::EngineFixture;

// The stream is a temporary, so it is flushed and closed at the end of the statement and a load on
// the next line sees the whole file.
void WriteFile(const fs::path& file, std::string_view content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// A private assets folder inside the test's temp folder, so files outside it can be planted too.
class ResourcesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets = dataDir() / "assets";
    fs::create_directories(assets);
    Resources::SetRoot(assets);
  }
  // The cache is emptied before the base fixture is torn down, while the backend that cached
  // sprites have their textures in is still there. An empty root drops the override.
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoot({});
    EngineFixture::TearDown();
  }

  // Counts lines, not occurrences, which lets a test tell a message logged once from one repeated
  // every frame.
  size_t LogLinesWith(std::string_view text) const {
    return std::count_if(logLines().begin(), logLines().end(),
                         [text](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  fs::path assets;
};

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
  WriteFile(assets / "JSON/x.json", "{}");
  WriteFile(dataDir() / "x.txt", "outside");
  WriteFile(dataDir() / "b.txt", "outside");
  // The planted files make "../x" and "a/../../b" reachable if the check failed, since a .txt
  // extension would be tried. "JSON/../JSON/x" never leaves the folder and is refused all the
  // same, so the rule concerns the spelling of the path and not only where it ends up.
  for (const char* path : {"../x", "/etc/passwd", "a/../../b", "JSON/../JSON/x", "..\\x", "C:/x", ""}) {
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_EQ(LogLinesWith("refused resource path '" + std::string(path) + "'"), 1u) << path;
  }
  EXPECT_EQ(Resources::LoadText("JSON/x"), "{}");
  EXPECT_FALSE(LogContains("refused resource path 'JSON/x'"));
}

TEST_F(ResourcesTest, ExactPathFirstThenTheKindsExtensions) {
  // The first three bytes are the UTF-8 byte order mark. The hex escape ends at 'i' because that
  // is no hex digit; a content starting with a to f would be swallowed into it.
  WriteFile(assets / "Sheets/SongTable.txt", "\xEF\xBB\xBFid\tname");
  // With both a bare file and a .json file present, the bare name has to win, which shows that the
  // exact path is tried before an extension is added.
  WriteFile(assets / "Sheets/Both", "bare");
  WriteFile(assets / "Sheets/Both.json", "[1]");
  WriteFile(assets / "JSON/song_01.json", R"({"bpm": 120})");
  EXPECT_EQ(Resources::LoadText("Sheets/SongTable"), "id\tname") << "byte order mark dropped";
  EXPECT_EQ(Resources::LoadText("Sheets/SongTable.txt"), "id\tname");
  EXPECT_EQ(Resources::LoadText("Sheets/Both"), "bare");
  EXPECT_EQ(Resources::LoadText("Sheets"), std::nullopt) << "a folder is not a resource";
  EXPECT_EQ(Resources::LoadJson("JSON/song_01"), nlohmann::json({{"bpm", 120}}));
  EXPECT_FALSE(Resources::LoadJson("Sheets/SongTable")) << ".txt is not a JSON extension";
}

TEST_F(ResourcesTest, MissingResourceLogsOnceAndGivesNothing) {
  // Three frames ask for the same absent paths, yet one line per kind is expected. Text and JSON
  // share a path here and still get a line each, so one report must not silence the other.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(Resources::LoadText("JSON/absent"));
    EXPECT_FALSE(Resources::LoadJson("JSON/absent"));
    EXPECT_EQ(Resources::LoadClip("Sounds/absent"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Sprites/absent"), nullptr);
    Step();
  }
  EXPECT_EQ(LogLinesWith("missing text 'JSON/absent'"), 1u);
  EXPECT_EQ(LogLinesWith("missing JSON 'JSON/absent'"), 1u);
  EXPECT_EQ(LogLinesWith("missing clip 'Sounds/absent'"), 1u);
  EXPECT_EQ(LogLinesWith("missing sprite 'Sprites/absent'"), 1u);
}

TEST_F(ResourcesTest, JsonParseErrorNamesTheResourceAndTheReason) {
  WriteFile(assets / "JSON/broken.json", R"({"a": 1,, })");
  EXPECT_FALSE(Resources::LoadJson("JSON/broken"));
  EXPECT_EQ(LogLinesWith("bad JSON in 'JSON/broken'"), 1u);
  // Bytes are counted from 1: in {"a": 1,, } the first comma is byte 8 and the second, where
  // parsing fails, is byte 9.
  EXPECT_TRUE(LogContains("not JSON near byte 9")) << ::testing::PrintToString(logLines());
}

TEST_F(ResourcesTest, RootComesFromOverrideThenEnvironmentThenSourceTree) {
  EXPECT_EQ(Resources::root(), assets);
  Resources::SetRoot({});
  const char* saved = std::getenv("EMBERGLEN_ASSETS");
  // The value is copied because setenv may invalidate the pointer that getenv returned. It is put
  // back at the end only if the variable was set, so later tests in the process see the same
  // environment.
  const std::string previous = saved ? saved : "";
  setenv("EMBERGLEN_ASSETS", "/opt/emberglen/assets", 1);
  EXPECT_EQ(Resources::root(), fs::path("/opt/emberglen/assets"));
  unsetenv("EMBERGLEN_ASSETS");
  EXPECT_EQ(Resources::root(), fs::path(EMBERGLEN_ASSETS_DIR));
  if (saved) setenv("EMBERGLEN_ASSETS", previous.c_str(), 1);
}

TEST_F(ResourcesTest, ClipsDecodeOnceAndRegisteredClipsLoadByName) {
  const AudioClip source{"x", 2, 44100, {1, -1, 300, -300}};
  const auto wav = EncodeWav(source);
  WriteFile(assets / "Sounds/tap.wav", std::string(wav.begin(), wav.end()));
  const auto clip = Resources::LoadClip("Sounds/tap");
  ASSERT_NE(clip, nullptr);
  // The name is the path that was asked for, not the "x" of the clip that was encoded.
  EXPECT_EQ(clip->name, "Sounds/tap");
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_EQ(clip->samples, source.samples);
  // Comparing shared pointers compares addresses, so this demands the very same clip and not an
  // equal one.
  EXPECT_EQ(Resources::LoadClip("Sounds/tap"), clip) << "cached";

  auto piano = std::make_shared<const AudioClip>(AudioClip{"Piano/C4", 1, 48000, {5}});
  Resources::RegisterClip("Piano/C4", piano);
  EXPECT_EQ(Resources::LoadClip("Piano/C4"), piano);
  // Registering null withdraws the clip, and as no file has that path the next load finds nothing.
  Resources::RegisterClip("Piano/C4", nullptr);
  EXPECT_EQ(Resources::LoadClip("Piano/C4"), nullptr);

  WriteFile(assets / "Sounds/noise.wav", "not a wave file");
  EXPECT_EQ(Resources::LoadClip("Sounds/noise"), nullptr);
  EXPECT_EQ(LogLinesWith("cannot decode clip 'Sounds/noise': not a RIFF/WAVE file"), 1u);
}

TEST_F(ResourcesTest, SpriteIsUploadedOnceWithItsSizeAndBorder) {
  fs::create_directories(assets / "Sprites");
  ImageData image{3, 2, std::vector<uint8_t>(3 * 2 * 4, 0xFF)};
  ASSERT_TRUE(SavePng(image, assets / "Sprites/tile_normal.png"));
  // "right" is left out on purpose: a missing side reads as 0.
  WriteFile(assets / "Sprites/tile_normal.border.json", R"({"left": 1, "bottom": 0.5, "top": 1})");
  const HeadlessRenderer& renderer = backend().headlessRenderer();
  // Textures are counted relative to this baseline, so whatever the engine already holds does not
  // disturb the checks.
  const size_t texturesBefore = renderer.liveTextures();

  auto sprite = Resources::LoadSprite("Sprites/tile_normal");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width(), 3);
  EXPECT_EQ(sprite->height(), 2);
  EXPECT_EQ(sprite->name(), "Sprites/tile_normal");
  EXPECT_FLOAT_EQ(sprite->border().left, 1.f);
  EXPECT_FLOAT_EQ(sprite->border().bottom, 0.5f);
  EXPECT_FLOAT_EQ(sprite->border().right, 0.f);
  EXPECT_FLOAT_EQ(sprite->border().top, 1.f);
  EXPECT_EQ(Resources::LoadSprite("Sprites/tile_normal"), sprite);
  EXPECT_EQ(renderer.liveTextures(), texturesBefore + 1);

  // The test's own pointer has to go first; while it lives, clearing the cache could not release
  // the texture.
  sprite.reset();
  Resources::ClearCache();
  EXPECT_EQ(renderer.liveTextures(), texturesBefore) << "the cache let go of the texture";
}

// The two faults weigh differently: a bad border file costs the sprite only its border, whereas an
// undecodable picture gives no sprite at all.
TEST_F(ResourcesTest, BadSpriteFilesAreReportedNotThrown) {
  fs::create_directories(assets / "Sprites");
  ASSERT_TRUE(SavePng(ImageData{1, 1, {0, 0, 0, 255}}, assets / "Sprites/dot.png"));
  WriteFile(assets / "Sprites/dot.border.json", R"({"left": "wide"})");
  WriteFile(assets / "Sprites/fake.png", "not a picture");

  const auto dot = Resources::LoadSprite("Sprites/dot.png");
  ASSERT_NE(dot, nullptr);
  EXPECT_FALSE(dot->border().any());
  EXPECT_TRUE(LogContains("ignored border of sprite 'Sprites/dot.png'"));
  EXPECT_EQ(Resources::LoadSprite("Sprites/fake"), nullptr);
  EXPECT_TRUE(LogContains("cannot decode sprite 'Sprites/fake'"));
}

TEST_F(ResourcesTest, PalettesLoadOnceAndFaultsAreReported) {
  WriteFile(assets / "Art/palette.json", R"({"Ember": "#FF8A3D", "Veil": "#00000080"})");
  const auto palette = Resources::LoadColors("Art/palette");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->Find("Veil"), Color::Hex(0x000000, 128.f / 255.f));
  EXPECT_FALSE(palette->Find("Glow"));
  EXPECT_EQ(Resources::LoadColors("Art/palette"), palette);

  WriteFile(assets / "Art/bad.json", R"({"Ember": "#FF8A3D", "Glow": "gold"})");
  EXPECT_EQ(Resources::LoadColors("Art/bad"), nullptr);
  // The reason from the palette parser, which starts with the faulty entry's name, is carried
  // through into the log line.
  EXPECT_EQ(LogLinesWith("bad palette 'Art/bad': Glow: a colour must be"), 1u);
  EXPECT_EQ(Resources::LoadColors("Art/none"), nullptr);
  EXPECT_EQ(Resources::LoadColors("Art/none"), nullptr);
  EXPECT_EQ(LogLinesWith("missing JSON 'Art/none'"), 1u);

  // The palette file sits under assets/Art, so nothing is at Art/palette below the new root. A
  // result here could only be a stale cache entry from the old root.
  Resources::SetRoot(dataDir());
  EXPECT_EQ(Resources::LoadColors("Art/palette"), nullptr) << "another assets folder, other palettes";
}

}  // namespace
}  // namespace engine
