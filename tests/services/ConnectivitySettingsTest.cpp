/*
 * Checks how the connectivity options are read from JSON: usable fields are taken over, others
 * keep their defaults one by one, and over-long times are cut. One more test loads the shipped
 * settings and expects no probe address.
 */
#include "services/ConnectivitySettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace emberglen {
namespace {

// The fields after the JSON text are the options expected from it; the interval and the timeout
// are in seconds.
struct SettingsCase {
  const char* name;
  const char* json;
  std::string url;
  int status;
  std::string text;
  float interval;
  float timeout;
  friend void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }
};

class ConnectivitySettingsRead : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ConnectivitySettingsRead, FieldsOfTheWrongKindKeepTheirDefaults) {
  const SettingsCase& c = GetParam();
  const auto options = ConnectivitySettings::FromJson(nlohmann::json::parse(c.json));
  EXPECT_EQ(options.probeURL, c.url);
  EXPECT_EQ(options.expectedStatus, c.status);
  EXPECT_EQ(options.expectedBody, c.text);
  EXPECT_FLOAT_EQ(options.intervalSeconds, c.interval);
  EXPECT_FLOAT_EQ(options.timeoutSeconds, c.timeout);
  EXPECT_FALSE(options.forceOffline);
}

// Times of 0 and -3 fall back to 5 s, while 1e10 and 1e300 are cut to 3600 and 300. 1e300 does not
// fit a float, so the limit has to be applied before the value is narrowed. 4294967296 is 2^32,
// which would become 0 if cut to 32 bits; it is refused and 200 stays.
INSTANTIATE_TEST_SUITE_P(
    Settings, ConnectivitySettingsRead,
    ::testing::Values(
        SettingsCase{"Complete",
                     R"({"probeURL":"http://127.0.0.1:8080/ok","expectedStatus":204,"expectedText":"",
                         "intervalSeconds":2.5,"timeoutSeconds":1})",
                     "http://127.0.0.1:8080/ok", 204, "", 2.5f, 1.f},
        SettingsCase{"Empty", "{}", "", 200, "", 5.f, 5.f},
        SettingsCase{"NotAnObject", "[1,2]", "", 200, "", 5.f, 5.f},
        SettingsCase{"WrongKinds",
                     R"({"probeURL":7,"expectedStatus":"200","expectedText":false,"intervalSeconds":"9",
                         "timeoutSeconds":null})",
                     "", 200, "", 5.f, 5.f},
        SettingsCase{"TimesNotAboveZero", R"({"intervalSeconds":0,"timeoutSeconds":-3})", "", 200, "", 5.f, 5.f},
        SettingsCase{"TimesBeyondTheLongestAreCut", R"({"intervalSeconds":1e10,"timeoutSeconds":1e300})", "", 200, "",
                     3600.f, 300.f},
        SettingsCase{"StatusNoHttpStatus", R"({"expectedStatus":4294967296})", "", 200, "", 5.f, 5.f}),
    [](const auto& info) { return std::string(info.param.name); });

// A shipped address would send every test run and every start-up to it.
TEST(ConnectivitySettings, TheShippedSettingsProbeNothing) {
  const auto options = ConnectivitySettings::Load();
  EXPECT_EQ(options.probeURL, "");
  // The interval keeps its default even though nothing is probed.
  EXPECT_FLOAT_EQ(options.intervalSeconds, 5.f);
}

}  // namespace
}  // namespace emberglen
