/*
 * Draws the shipped text table once per supported language and collects the cells that lack a
 * glyph or leave no visible pixel. For each device the engine is restarted with that system
 * language, the text manager picks the language and font, and a separate text engine renders each
 * row with them. Problems are gathered by key, so one run names all the cells that fail for a
 * device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/LocalizingStringManager.h"
#include "engine/backend/sdl/SdlTextEngine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

struct Device {
  const char* system;
  Language language;
};

constexpr Device kDevices[] = {
    {"en_US", Language::English},    {"ko_KR", Language::Korean},
    {"ja_JP", Language::Japanese},   {"zh_TW", Language::ChineseTraditional},
    {"vi_VN", Language::Vietnamese}, {"id_ID", Language::Indonesian},
    {"pt_BR", Language::Portuguese}, {"th_TH", Language::Thai},
};

// Pads to at least four digits, so 0x41 reads U+0041 while 0x1F600 keeps its five.
std::string Hex(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

class LocalizingSheetGlyphsTest : public engine::testing::EngineFixture {
 protected:
  engine::SdlTextEngine fonts_;
};

// Every text of the shipped table, on a device in each language, with the font and face that device
// draws it with: a character no face covers would show as an empty box, and every text leaves ink.
TEST_F(LocalizingSheetGlyphsTest, EveryCellDrawsInItsLanguagesFont) {
  for (const Device& device : kDevices) {
    SCOPED_TRACE(device.system);
    options_.platform.language = device.system;
    // The language must be set before the restart, and the manager fetched after it, so that the
    // manager belongs to the new engine. The ASSERT below stops the test if the language was not
    // picked up, since the wrong column would then be checked.
    RestartEngine();
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    ASSERT_EQ(texts->language, device.language);
    ASSERT_FALSE(texts->langDatas.dataArray.empty());
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    texts->SetFont(label);

    std::vector<std::string> undrawn;
    for (const LocalizingSheetData& row : texts->langDatas.dataArray) {
      engine::TextRequest request;
      request.text = LocalizingStringManager::TextOf(row, device.language);
      request.font = label->font;
      request.language = label->language;
      request.pixelSize = 32;
      for (char32_t cp : fonts_.MissingGlyphs(request)) undrawn.push_back(row.key + " " + Hex(cp));
      const engine::ImageData pixels = fonts_.RenderPixels(request);
      size_t inked = 0;
      // Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4.
      // Only alpha above 128 counts, so a faint trace is not taken for drawn text.
      for (size_t p = 3; p < pixels.rgba.size(); p += 4) inked += pixels.rgba[p] > 128 ? 1 : 0;
      if (inked == 0) undrawn.push_back(row.key + " draws nothing");
    }
    EXPECT_THAT(undrawn, ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace emberglen
