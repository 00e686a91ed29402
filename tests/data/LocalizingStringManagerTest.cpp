/*
 * Checks which game language a system language string selects, and how texts are looked up once
 * that language is set. The parameterised cases call LanguageOf directly. The fixture tests put a
 * small sheet on disk, then On sets the device language, restarts the engine and hands back the
 * manager of the new engine. Lookups are compared with the cells of the sheet and with the log, so
 * the sheet must be in its final state before On is called.
 */
#include <gtest/gtest.h>

#include "data/LocalizingStringManager.h"
#include "tests/data/TableFixture.h"

namespace emberglen {
namespace {

using nlohmann::json;

struct LanguageCase {
  std::string system;
  Language language;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LanguageCase. Failures then show the quoted system string instead of raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << '"' << c.system << '"'; }

class LanguageChoice : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageChoice, FollowsTheSystemLanguage) { EXPECT_EQ(LanguageOf(GetParam().system), GetParam().language); }

// For Chinese a script tag beats the region: "zh_HK" gives Traditional, but "zh_Hans_HK" gives
// English. Bare "zh" and languages without a translation, such as "fr_FR", fall back to English
// too.
INSTANTIATE_TEST_SUITE_P(
    All, LanguageChoice,
    ::testing::Values(LanguageCase{"ko_KR", Language::Korean}, LanguageCase{"ko_KR.UTF-8", Language::Korean},
                      LanguageCase{"ja_JP", Language::Japanese}, LanguageCase{"zh_TW", Language::ChineseTraditional},
                      LanguageCase{"zh_HK", Language::ChineseTraditional},
                      LanguageCase{"zh_Hant", Language::ChineseTraditional},
                      LanguageCase{"zh-Hant-TW", Language::ChineseTraditional},
                      LanguageCase{"zh_CN", Language::English}, LanguageCase{"zh", Language::English},
                      LanguageCase{"zh_Hans_HK", Language::English}, LanguageCase{"vi", Language::Vietnamese},
                      LanguageCase{"id_ID", Language::Indonesian}, LanguageCase{"pt_BR", Language::Portuguese},
                      LanguageCase{"pt_PT", Language::Portuguese}, LanguageCase{"th_TH", Language::Thai},
                      LanguageCase{"fr_FR", Language::English}, LanguageCase{"en_US", Language::English},
                      LanguageCase{"", Language::English}));

class LocalizingStringManagerTest : public testing::TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Rows count from 0 in the log, so the last one, whose key is a number, is row 6. "Hello"
    // stands in rows 0 and 5 to test repeated keys, and the stray spaces in Song_Info_0 test
    // trimming.
    WriteSheet("LocalizingSheet", {Row("Hello", "Hello", "안녕", "こんにちは", "你好"),
                                   Row("Song_Info_0", " Clara Vell -  Lantern Waltz ", "클라라 벨 - 등불 왈츠",
                                       "クララ・ベル - ランタン・ワルツ", ""),
                                   Row("Song_Info_1", "Two - Dashes - Here", "", "", ""),
                                   Row("Song_Info_2", "No dash", "", "", ""),
                                   Row("Tile_Name_3", "Lantern", "등불", "ランタン", "燈籠"),
                                   Row("Hello", "Hello again", "또 안녕", "", "再見"),
                                   {{"key", 7}, {"en", "bad"}}});
  }
  static json Row(const std::string& key, const std::string& en, const std::string& ko, const std::string& jp,
                  const std::string& zhtw) {
    return {{"key", key}, {"en", en}, {"ko", ko}, {"jp", jp}, {"zhtw", zhtw},
            {"vn", ""},   {"id", ""}, {"pt", ""}, {"th", ""}};
  }
  // A fresh engine on a device in `language`.
  const LocalizingStringManager& On(const std::string& language) {
    // The language must be set before the restart, because the new engine takes it from options_.
    options_.platform.language = language;
    RestartEngine();
    return *LocalizingStringManager::Instance();
  }
};

TEST_F(LocalizingStringManagerTest, TextsComeInTheDeviceLanguage) {
  const LocalizingStringManager& korean = On("ko_KR");
  EXPECT_EQ(korean.GetTileName(3), "등불");
  EXPECT_FALSE(korean.UsesCjkFont());
  // The later row of a repeated key wins.
  EXPECT_EQ(korean.GetLangValue("Hello"), "또 안녕");

  const LocalizingStringManager& japanese = On("ja_JP");
  EXPECT_EQ(japanese.GetSongInfo(0), "クララ・ベル - ランタン・ワルツ");
  EXPECT_TRUE(japanese.UsesCjkFont());
  // An empty cell stays empty: no single cell falls back to English.
  EXPECT_EQ(japanese.GetLangValue("Hello"), "");

  const LocalizingStringManager& taiwan = On("zh_TW");
  EXPECT_EQ(taiwan.GetTileName(3), "燈籠");
  EXPECT_TRUE(taiwan.UsesCjkFont());

  const LocalizingStringManager& simplified = On("zh_CN");
  EXPECT_EQ(simplified.GetTileName(3), "Lantern");
  EXPECT_FALSE(simplified.UsesCjkFont());
  // The sheet was loaded by four On calls, and each load skips row 6 once.
  EXPECT_EQ(LogLinesWith("Sheets/LocalizingSheet: row 6 skipped: field 'key' is not a text"), 4u);
}

TEST_F(LocalizingStringManagerTest, MissingKeyShowsItselfAndIsLogged) {
  const LocalizingStringManager& texts = On("en");
  EXPECT_EQ(texts.GetLangValue("Popup_Nothing"), "Key : Popup_Nothing");
  EXPECT_TRUE(LogContains("key is null : Popup_Nothing"));
  EXPECT_EQ(texts.GetTileName(8), "Key : Tile_Name_8");
  // Asked after GetTileName(8) has failed, so it also shows that the fallback text is not stored
  // as a key.
  EXPECT_FALSE(texts.HasKey("Tile_Name_8"));
  EXPECT_TRUE(texts.HasKey("Tile_Name_3"));
}

TEST_F(LocalizingStringManagerTest, SongNameIsThePartAfterTheOneDash) {
  const LocalizingStringManager& texts = On("en");
  // The cell holds two spaces after the dash and one at the end; both are trimmed. Song 1 has two
  // dashes and song 2 has none, so neither can be split into artist and name.
  EXPECT_EQ(texts.GetSongName(0), "Lantern Waltz");
  EXPECT_EQ(texts.GetSongName(1), "");
  EXPECT_EQ(texts.GetSongName(2), "");
  EXPECT_EQ(texts.GetSongName(9), "");  // no such song: its "Key : ..." line has no dash
}

TEST_F(LocalizingStringManagerTest, TileEnglishNameWhateverTheLanguage) {
  const LocalizingStringManager& korean = On("ko_KR");
  EXPECT_EQ(korean.GetTileEnglishName(3), "Lantern");
  // Tile 4 has no row. The English name is then empty rather than a "Key : ..." line.
  EXPECT_EQ(korean.GetTileEnglishName(4), "");
}

TEST_F(LocalizingStringManagerTest, MissingTableGivesMissingKeys) {
  // SetUp has already written the sheet, so it is removed here, before On starts the engine that
  // looks for it.
  std::filesystem::remove(assets_ / "Sheets" / "LocalizingSheet.json");
  const LocalizingStringManager& texts = On("en");
  EXPECT_TRUE(texts.langDatas.dataArray.empty());
  EXPECT_EQ(texts.GetLangValue("Hello"), "Key : Hello");
  EXPECT_EQ(LogLinesWith("Sheets/LocalizingSheet: missing"), 1u);
}

}  // namespace
}  // namespace emberglen
