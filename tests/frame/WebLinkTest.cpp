/*
 * Checks what opening a web link does in three cases: a browser is there, none is there, and the
 * address is not a web one. Each test calls WebLink::Open and then reads the opened addresses, the
 * clipboard or the on-screen notice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocalizingStringManager.h"
#include "frame/ScreenNotice.h"
#include "frame/WebLink.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

constexpr const char* kAddress = "https://example.org/store?id=7";

class WebLinks : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Gives the notice a known template, so its text can be compared exactly with "Copied: "
    // followed by the address.
    LocalizingStringManager::Instance()->dicStringByKey[WebLink::kCopiedKey] = "Copied: {0}";
  }
};

TEST_F(WebLinks, WithABrowserTheAddressOpensAndNothingElseHappens) {
  EXPECT_TRUE(WebLink::Open(kAddress));
  EXPECT_EQ(backend().openedUrls(), std::vector<std::string>{kAddress});
  EXPECT_EQ(ScreenNotice::Instance()->text(), "");
  EXPECT_EQ(backend().GetClipboard(), "");
}

TEST_F(WebLinks, WithoutABrowserTheAddressGoesOnTheClipboardAndANoticeShowsIt) {
  backend().SetBrowserAvailable(false);
  EXPECT_FALSE(WebLink::Open(kAddress));
  EXPECT_EQ(backend().GetClipboard(), kAddress);
  EXPECT_EQ(ScreenNotice::Instance()->text(), std::string("Copied: ") + kAddress);
  // Turns the show time into steps of 0.02 s; the 30 extra leave room for the fade.
  Step(static_cast<int>(ScreenNotice::kShowSeconds / 0.02f) + 30);
  EXPECT_EQ(ScreenNotice::Instance()->text(), "") << "the notice fades by itself";
}

TEST_F(WebLinks, AnythingButAWebAddressIsNeitherOpenedNorCopied) {
  backend().SetBrowserAvailable(false);
  EXPECT_FALSE(WebLink::Open("file:///etc/passwd"));
  EXPECT_EQ(backend().GetClipboard(), "");
  EXPECT_EQ(ScreenNotice::Instance()->text(), "");
}

}  // namespace
}  // namespace emberglen
