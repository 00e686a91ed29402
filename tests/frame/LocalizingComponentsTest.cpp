/*
 * Checks that text, font, title and picture components pick the version for the device language
 * when they first become active. The fixture writes a string sheet, sets the platform language
 * from the test parameter and restarts the engine. The test then builds four labelled objects
 * under an inactive panel, confirms that nothing has been applied, activates the panel and
 * compares each result with the parameter's row.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/LocalizeImage.h"
#include "frame/LocalizingFont.h"
#include "frame/LocalizingText.h"
#include "frame/TitleText.h"
#include "tests/data/TableFixture.h"

namespace emberglen {
namespace {

// One device locale with everything the components should show for it.
struct DeviceCase {
  std::string system;
  std::string playText;  // what the "Lobby_Play" label shows
  std::string title;     // the title field shown
  std::string font;      // every localised label's font
  const char* sprite;    // the picture version shown
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failure names the locale.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << '"' << c.system << '"'; }

class LocalizingComponentsTest : public testing::TableFixture, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The sheet and the language both have to be in place before RestartEngine, so that the
    // restarted engine begins with them.
    WriteSheet("LocalizingSheet", {{{"key", "Lobby_Play"},
                                    {"en", "Play"},
                                    {"ko", "플레이"},
                                    {"jp", "プレイ"},
                                    {"zhtw", "開始"},
                                    {"vn", "Chơi"},
                                    {"id", "Main"},
                                    {"pt", "Jogar"},
                                    {"th", "เล่น"}}});
    options_.platform.language = GetParam().system;
    RestartEngine();
    // One white pixel is enough, because the test compares which sprite object is shown and never
    // its content.
    const uint8_t pixel[4] = {255, 255, 255, 255};
    en_ = engine::Sprite::FromPixels("Banner_EN", 1, 1, pixel);
    ko_ = engine::Sprite::FromPixels("Banner_KO", 1, 1, pixel);
    zhtw_ = engine::Sprite::FromPixels("Banner_ZHTW", 1, 1, pixel);
  }

  // Any name other than "ko" or "zhtw" gives the English sprite.
  const std::shared_ptr<engine::Sprite>& SpriteNamed(const std::string& name) const {
    return name == "ko" ? ko_ : name == "zhtw" ? zhtw_ : en_;
  }

  std::shared_ptr<engine::Sprite> en_, ko_, zhtw_;
};

TEST_P(LocalizingComponentsTest, EachComponentFollowsTheDeviceLanguageOnItsFirstRun) {
  const DeviceCase& device = GetParam();
  // Built inactive, as a panel's labels are before the panel opens.
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  // The components below get their keys, titles and sprites only after AddComponent. With the
  // panel inactive they cannot have their first run on half-filled fields.
  panel->SetActive(false);

  engine::GameObject* play = engine::GameObject::Create("Play", panel);
  auto* playLabel = play->AddComponent<engine::Text>();
  play->AddComponent<LocalizingText>()->key = "Lobby_Play";

  engine::GameObject* score = engine::GameObject::Create("Score", panel);
  auto* scoreLabel = score->AddComponent<engine::Text>();
  // This text is set by hand and has no key, so it shows whether LocalizingFont touches more than
  // the font.
  scoreLabel->text = "1234";
  score->AddComponent<LocalizingFont>();

  engine::GameObject* title = engine::GameObject::Create("Title", panel);
  auto* titleLabel = title->AddComponent<engine::Text>();
  auto* titleText = title->AddComponent<TitleText>();
  titleText->textEN = "Emberglen";
  titleText->textKO = "엠버글렌";
  titleText->textJP = "エンバーグレン";
  titleText->textZHTW = "餘燼谷";
  titleText->textVN = "Thung Lũng Than Hồng";
  titleText->textID = "Lembah Bara";
  titleText->textPT = "Vale das Brasas";
  titleText->textTH = "หุบเขาถ่านไฟ";

  engine::GameObject* banner = engine::GameObject::Create("Banner", panel);
  auto* bannerImage = banner->AddComponent<engine::Image>();
  auto* localizeImage = banner->AddComponent<LocalizeImage>();
  // Only three pictures are supplied, so the languages without one of their own are expected to
  // show the English picture.
  localizeImage->spriteEN = en_;
  localizeImage->spriteKO = ko_;
  localizeImage->spriteZHTW = zhtw_;

  // A frame passes with the panel still inactive, which proves that the components wait for
  // activation and not just for the next step.
  Step();
  EXPECT_EQ(playLabel->text, "") << "nothing is applied before the label is first active";
  EXPECT_EQ(bannerImage->sprite, nullptr);

  panel->SetActive(true);
  Step();
  EXPECT_EQ(playLabel->text, device.playText);
  EXPECT_EQ(scoreLabel->text, "1234") << "a font-only label keeps its content";
  EXPECT_EQ(titleLabel->text, device.title);
  // The font must match on all three labels, whichever component they carry: LocalizingText,
  // LocalizingFont or TitleText.
  for (const engine::Text* label : {playLabel, scoreLabel, titleLabel}) EXPECT_EQ(label->font, device.font);
  EXPECT_EQ(bannerImage->sprite, SpriteNamed(device.sprite));
}

// Text, font and picture are chosen separately. For example, ja_JP expects Japanese text in the
// "cjk" font but the English picture, while ko_KR has its own picture and keeps the "default"
// font. zh_CN and de_DE have no column in the sheet and fall back to English, so zh_CN must not be
// taken for zh_TW.
INSTANTIATE_TEST_SUITE_P(Devices, LocalizingComponentsTest,
                         ::testing::Values(DeviceCase{"zh_CN", "Play", "Emberglen", "default", "en"},
                                           DeviceCase{"ja_JP", "プレイ", "エンバーグレン", "cjk", "en"},
                                           DeviceCase{"zh_TW", "開始", "餘燼谷", "cjk", "zhtw"},
                                           DeviceCase{"ko_KR", "플레이", "엠버글렌", "default", "ko"},
                                           DeviceCase{"vi_VN", "Chơi", "Thung Lũng Than Hồng", "default", "en"},
                                           DeviceCase{"id_ID", "Main", "Lembah Bara", "default", "en"},
                                           DeviceCase{"pt_BR", "Jogar", "Vale das Brasas", "default", "en"},
                                           DeviceCase{"th_TH", "เล่น", "หุบเขาถ่านไฟ", "default", "en"},
                                           DeviceCase{"de_DE", "Play", "Emberglen", "default", "en"}));

}  // namespace
}  // namespace emberglen
