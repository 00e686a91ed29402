/*
 * Checks how text is measured, broken into lines, aligned and drawn to pixels, and which font file
 * a script and language get. The text tests build a TextRequest with Request and ask an
 * SdlTextEngine about it; several wrap widths are taken from Measure, so they follow the installed
 * fonts instead of fixed pixel counts. LineBreaker is also asked directly for its break positions,
 * which are byte offsets into UTF-8 text. The expected faces are Noto fonts, so these must be
 * installed for the tests to pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/backend/sdl/LineBreaker.h"
#include "engine/backend/sdl/SdlTextEngine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct LanguageLine {
  const char* language;
  const char* text;
};

constexpr LanguageLine kGameLanguages[] = {
    {"en", "Play the song"},   {"ko", "노래를 연주하세요"}, {"ja", "曲を演奏しよう"},  {"zh-Hant", "演奏這首歌曲"},
    {"vi", "Chơi bài hát"},    {"id", "Mainkan lagunya"},   {"pt", "Toque a música"}, {"th", "เล่นเพลงนี้"},
};

// A wrapWidth of 0 leaves lines unwrapped, so only explicit newlines split them. The size is fixed
// at 32 pixels, and tests that need another change the returned request.
TextRequest Request(std::string_view text, float wrapWidth = 0.f, std::string_view language = "") {
  TextRequest request;
  request.text = text;
  request.font = "default";
  request.language = language;
  request.pixelSize = 32;
  request.wrapWidth = wrapWidth;
  return request;
}

// Joins with nothing between, so a result equal to the input shows that wrapping lost and added
// nothing. That works only for text without spaces, as a break at a space drops it.
std::string Join(const std::vector<std::string>& lines) {
  return std::accumulate(lines.begin(), lines.end(), std::string());
}

class SdlTextEngineTest : public ::testing::Test {
 protected:
  SdlTextEngine text;
};

TEST_F(SdlTextEngineTest, EveryGameLanguageDrawsWithRealGlyphs) {
  for (const LanguageLine& line : kGameLanguages) {
    SCOPED_TRACE(line.language);
    const TextRequest request = Request(line.text, 0.f, line.language);
    EXPECT_TRUE(text.MissingGlyphs(request).empty());
    const ImageData pixels = text.RenderPixels(request);
    const Vector2 size = text.Measure(request);
    EXPECT_EQ(pixels.width, static_cast<int>(size.x));
    EXPECT_EQ(pixels.height, static_cast<int>(size.y));
    ASSERT_FALSE(pixels.rgba.empty());
    int inked = 0;
    for (size_t p = 0; p < pixels.rgba.size(); p += 4) {
      EXPECT_EQ(pixels.rgba[p], 255);  // white glyphs; coverage only in alpha
      if (pixels.rgba[p + 3] > 128) ++inked;
    }
    // More than a fortieth of the bitmap must be strongly covered: an image of 200 by 40 needs
    // over 200 such pixels. A blank or nearly blank rendering fails.
    EXPECT_GT(inked, pixels.width * pixels.height / 40);
  }
}

TEST_F(SdlTextEngineTest, ReportsCodePointsNoFaceDraws) {
  // U+10FFFD is a private-use code point no shipped face covers.
  const auto missing = text.MissingGlyphs(Request("ok \xF4\x8F\xBF\xBD"));
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], U'\U0010FFFD');
}

TEST_F(SdlTextEngineTest, MeasureGrowsWithTextLinesAndSize) {
  const Vector2 word = text.Measure(Request("Play"));
  const Vector2 phrase = text.Measure(Request("Play the song"));
  EXPECT_GT(word.x, 0.f);
  EXPECT_GT(phrase.x, word.x);
  EXPECT_EQ(phrase.y, word.y);

  const Vector2 twoLines = text.Measure(Request("Play\nthe song"));
  EXPECT_LT(twoLines.x, phrase.x);
  // The factors leave room for font metrics and rounding: two lines need not be exactly twice as
  // high, nor text of double size exactly twice as wide.
  EXPECT_GT(twoLines.y, 1.5f * word.y);

  TextRequest big = Request("Play");
  big.pixelSize = 64;
  EXPECT_GT(text.Measure(big).x, 1.8f * word.x);

  TextRequest airy = Request("Play\nthe song");
  airy.lineSpacing = 2.f;
  EXPECT_GT(text.Measure(airy).y, twoLines.y);
}

TEST_F(SdlTextEngineTest, ThaiBreaksOnlyBetweenDictionaryWords) {
  LineBreaker breaker;
  const std::string phrase = "เล่นเพลงนี้";  // เล่น | เพลง | นี้
  // Offsets count bytes, and a Thai character takes three in UTF-8. The first two words have 4
  // code points each, so the breaks are at 12 and 24. The end of the text is not listed as a
  // break.
  const std::vector<size_t> expected{std::string("เล่น").size(), std::string("เล่นเพลง").size()};
  EXPECT_EQ(breaker.BreakOpportunities(phrase), expected);
  EXPECT_EQ(breaker.BreakOpportunities("สวัสดีครับ"), std::vector<size_t>{std::string("สวัสดี").size()});

  // Room for two words but not three: the line ends after the second word, not inside the third.
  const float twoWords = text.Measure(Request("เล่นเพลง")).x;
  EXPECT_EQ(text.Lines(Request(phrase, twoWords + 1.f)), (std::vector<std::string>{"เล่นเพลง", "นี้"}));
  // One pixel above a measured width lets the text fit; one below forces the earlier break.
  EXPECT_EQ(text.Lines(Request(phrase, twoWords - 1.f)), (std::vector<std::string>{"เล่น", "เพลงนี้"}));
  const float oneWord = text.Measure(Request("เพลง")).x;
  EXPECT_EQ(text.Lines(Request(phrase, oneWord + 1.f)), (std::vector<std::string>{"เล่น", "เพลง", "นี้"}));
}

TEST_F(SdlTextEngineTest, CjkWrapsBetweenCharactersButNotBeforeClosingMarks) {
  const std::string phrase = "曲を演奏しよう";
  const float em = 32.f;
  const TextRequest narrow = Request(phrase, 2.5f * em, "ja");
  const std::vector<std::string> lines = text.Lines(narrow);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Join(lines), phrase);
  for (const std::string& line : lines) {
    EXPECT_LE(text.Measure(Request(line, 0.f, "ja")).x, narrow.wrapWidth) << line;
  }
  LineBreaker breaker;
  // The only break is at byte 6, after two three-byte kana. None is offered at 3, which would
  // start a line with the small one.
  EXPECT_EQ(breaker.BreakOpportunities("しょう"), std::vector<size_t>{std::string("しょ").size()});
  // 演|奏。|しょ: not before the full stop, not before the small kana.
  const std::vector<size_t> aroundStop{std::string("演").size(), std::string("演奏。").size()};
  EXPECT_EQ(breaker.BreakOpportunities("演奏。しょ"), aroundStop);
}

TEST_F(SdlTextEngineTest, WrapsLatinAndKoreanAtSpacesAndKeepsExplicitBreaks) {
  const float word = text.Measure(Request("Play the")).x;
  EXPECT_EQ(text.Lines(Request("Play the song", word + 2.f)), (std::vector<std::string>{"Play the", "song"}));
  const float korean = text.Measure(Request("연주하세요", 0.f, "ko")).x;
  EXPECT_EQ(text.Lines(Request("노래를 연주하세요", korean + 2.f, "ko")),
            (std::vector<std::string>{"노래를", "연주하세요"}));
  EXPECT_EQ(text.Lines(Request("a\n\nb")), (std::vector<std::string>{"a", "", "b"}));
  // A word longer than the line is cut between letters rather than overflowing.
  const std::vector<std::string> cut = text.Lines(Request("Mainkanlagunya", word / 2.f));
  EXPECT_GT(cut.size(), 1u);
  EXPECT_EQ(Join(cut), "Mainkanlagunya");
}

TEST_F(SdlTextEngineTest, AlignsShortLinesWithinTheBitmap) {
  // Scans column by column from the left, in the rows above rowEnd only, and returns the first x
  // whose alpha passes 128. With no ink it returns the width, which lies beyond any real column.
  auto firstInkedColumn = [](const ImageData& image, int rowEnd) {
    for (int x = 0; x < image.width; ++x) {
      for (int y = 0; y < rowEnd; ++y) {
        if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 128) return x;
      }
    }
    return image.width;
  };
  TextRequest request = Request("I\nIIIIIIIIIIII");
  const ImageData left = text.RenderPixels(request);
  request.align = HorizontalAlign::Right;
  const ImageData right = text.RenderPixels(request);
  request.align = HorizontalAlign::Center;
  const ImageData centre = text.RenderPixels(request);
  // A third of the height of two lines stays within the short first line, so the long second line
  // cannot be what is found.
  const int firstLine = left.height / 3;
  EXPECT_LT(firstInkedColumn(left, firstLine), left.width / 8);
  EXPECT_GT(firstInkedColumn(right, firstLine), right.width * 7 / 8);
  EXPECT_NEAR(firstInkedColumn(centre, firstLine), centre.width / 2, centre.width / 8);
}

TEST(FontChainTest, PicksTheFacePerScriptFontAndLanguage) {
  const FontChain chain;
  struct Case {
    Script script;
    const char* font;
    const char* language;
    const char* file;
    int index;
  };
  // The index picks a face inside a .ttc collection. For Han it follows the language: 0 for
  // Japanese or none, 2 for simplified and 3 for traditional Chinese, with zh_TW and zh_HK counted
  // as traditional. Asking for the cjk font sends even Latin text to that file.
  const Case cases[] = {
      {Script::Latin, "default", "en", "NotoSans-Regular.ttf", 0},
      {Script::Latin, "default-bold", "en", "NotoSans-Bold.ttf", 0},
      {Script::Thai, "default", "th", "NotoSansThai-Regular.ttf", 0},
      {Script::Hangul, "default", "ko", "NotoSansCJK-Regular.ttc", 1},
      {Script::Han, "default", "ja", "NotoSansCJK-Regular.ttc", 0},
      {Script::Han, "default", "", "NotoSansCJK-Regular.ttc", 0},
      {Script::Han, "default", "zh-Hant", "NotoSansCJK-Regular.ttc", 3},
      {Script::Han, "default", "zh_TW", "NotoSansCJK-Regular.ttc", 3},
      {Script::Han, "default", "zh_HK", "NotoSansCJK-Regular.ttc", 3},
      {Script::Han, "default", "zh-Hant-TW", "NotoSansCJK-Regular.ttc", 3},
      {Script::Han, "default", "zh-Hans", "NotoSansCJK-Regular.ttc", 2},
      {Script::Latin, "cjk", "zh-Hant", "NotoSansCJK-Regular.ttc", 3},
      {Script::Han, "cjk-bold", "ja", "NotoSansCJK-Bold.ttc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.language + " " + c.file);
    const auto faces = chain.FacesFor(c.script, c.font, c.language);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front().file.filename(), c.file);
    EXPECT_EQ(faces.front().index, c.index);
  }
  EXPECT_EQ(ScriptOf(U'a'), Script::Latin);
  EXPECT_EQ(ScriptOf(U'ơ'), Script::Latin);
  EXPECT_EQ(ScriptOf(U'เ'), Script::Thai);
  EXPECT_EQ(ScriptOf(U'노'), Script::Hangul);
  EXPECT_EQ(ScriptOf(U'を'), Script::Han);
  EXPECT_EQ(ScriptOf(U'。'), Script::Han);
  EXPECT_EQ(ScriptOf(U' '), Script::Common);
}

TEST(FontChainTest, MissingFontsWarnOnceWithThePackageAndTextStillWorks) {
  std::vector<std::string> warnings;
  const int listener = Log::AddListener([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  Log::SetStderrEnabled(false);
  {
    SdlTextEngine text{FontChain({"/nonexistent-font-folder"})};
    // A second chain on the same missing folder must not repeat the warnings, so the counts below
    // stay at 1 per package. The text engine measures a width of 0 and renders no pixels instead
    // of failing.
    const FontChain again({"/nonexistent-font-folder"});
    const Vector2 size = text.Measure(Request("Play"));
    EXPECT_EQ(size.x, 0.f);
    EXPECT_TRUE(text.RenderPixels(Request("Play")).rgba.empty());
  }
  Log::SetStderrEnabled(true);
  Log::RemoveListener(listener);
  auto naming = [&](const char* package) {
    return std::count_if(warnings.begin(), warnings.end(),
                         [&](const std::string& w) { return w.find(package) != std::string::npos; });
  };
  EXPECT_EQ(naming("fonts-noto-core"), 1);
  EXPECT_EQ(naming("fonts-noto-cjk"), 1);
}

TEST(FontChainTest, FontFolderFromTheEnvironmentComesFirst) {
  setenv("EMBERGLEN_FONT_DIR", "/opt/my-fonts", 1);
  const auto folders = FontChain::DefaultSearchFolders();
  unsetenv("EMBERGLEN_FONT_DIR");
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(folders.front(), "/opt/my-fonts");
  // The variable is read on each call, so once it is unset the default folder comes first again.
  EXPECT_EQ(FontChain::DefaultSearchFolders().front(), "/usr/share/fonts/truetype/noto");
}

}  // namespace
}  // namespace engine
