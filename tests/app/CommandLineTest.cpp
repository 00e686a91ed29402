/*
 * Pins the contract of ParseCommandLine: a list of arguments goes in, without a program name, and
 * a ParseResult comes back with the options and an error text that is empty on success. Two tests
 * read good lines field by field, including the defaults an empty list leaves. A parameterised
 * suite then feeds bad lines, one per case, and looks for a fragment of the error.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace emberglen::app {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  const ParseResult r = ParseCommandLine({"--headless", "--frames", "30", "--data-dir", "/tmp/eg", "--lang", "ko",
                                          "--seed", "42"});
  // ASSERT rather than EXPECT: if the line is refused, the error text alone is reported instead of
  // a failure for each field.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_EQ(r.options.dataDir, "/tmp/eg");
  EXPECT_EQ(r.options.lang, "ko");
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  // The extra parentheses around WindowSize{1280, 720} are needed because the preprocessor would
  // otherwise split the macro's arguments at the comma inside the braces.
  EXPECT_EQ(ParseCommandLine({"--window", "1280x720"}).options.window, (WindowSize{1280, 720}));
}

TEST(CommandLine, ReadsThePlayAndChartCommands) {
  const ParseResult play = ParseCommandLine(
      {"play", "--headless", "--autoplay", "--chart", "a.json", "--mode", "Crown", "--miss-at", "12"});
  ASSERT_EQ(play.error, "");
  EXPECT_EQ(play.options.command, "play");
  EXPECT_EQ(play.options.chart, "a.json");
  EXPECT_EQ(play.options.mode, "Crown");
  EXPECT_EQ(play.options.missAt, 12);
  // What follows "chart" is kept as raw words in their order, so even "--seed", "3" must turn up
  // in commandArgs.
  const ParseResult chart = ParseCommandLine({"chart", "inspect", "a.json", "--seed", "3"});
  EXPECT_EQ(chart.options.command, "chart");
  EXPECT_EQ(chart.options.commandArgs, (std::vector<std::string>{"inspect", "a.json", "--seed", "3"}));
  EXPECT_EQ(ParseCommandLine({"--audio-buffer", "256"}).options.audioBufferFrames, 256);
  // An empty list is valid and shows the defaults: 128 here, 50 for the frame rate and false for
  // the fixed step.
  EXPECT_EQ(ParseCommandLine({}).options.audioBufferFrames, 128);
  EXPECT_EQ(ParseCommandLine({"--frame-rate", "144"}).options.frameRate, 144);
  EXPECT_EQ(ParseCommandLine({}).options.frameRate, 50);
  EXPECT_TRUE(ParseCommandLine({"--fixed-step"}).options.fixedStep);
  EXPECT_FALSE(ParseCommandLine({}).options.fixedStep);
  const ParseResult scene = ParseCommandLine({"--scene", "TestSong", "--chart", "b.json"});
  EXPECT_EQ(scene.options.scene, "TestSong");
  const ParseResult soak = ParseCommandLine({"soak", "--runs", "200", "--seed", "7", "--offline"});
  ASSERT_EQ(soak.error, "");
  EXPECT_EQ(soak.options.command, "soak");
  EXPECT_EQ(soak.options.runs, 200);
  EXPECT_EQ(soak.options.seed, 7u);
  EXPECT_TRUE(soak.options.offline);
}

// The message is only a fragment of the expected error, so the wording around it may change. It
// must not be empty, since an empty fragment is found in any text.
struct BadCase {
  std::vector<std::string> args;
  std::string message;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, NameTheProblem) {
  const ParseResult r = ParseCommandLine(GetParam().args);
  // A bad line that is accepted with an empty error fails too, because find then returns npos.
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// Some cases hold a malformed value: "12x" must be refused whole, not read as 12. Others sit
// outside a range, as 32 does for 64 to 8192, or combine options that do not fit together. With no
// name generator the cases are named by index, so one inserted in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    All, CommandLineErrors,
    ::testing::Values(BadCase{{"--fly"}, "unknown option '--fly'"}, BadCase{{"--frames"}, "--frames needs a value"},
                      BadCase{{"--frames", "ten"}, "not 'ten'"}, BadCase{{"--frames", "0"}, "above 0"},
                      BadCase{{"--frames", "12x"}, "not '12x'"}, BadCase{{"--seed", "-3"}, "--seed needs"},
                      BadCase{{"--lang", "../etc"}, "--lang needs a language code"},
                      BadCase{{"--headless", "--screenshot", "a.png"}, "needs the window"},
                      BadCase{{"--mode", "Moon"}, "--mode needs Star, Crown, Speed or Versus"},
                      BadCase{{"play", "--mode", "Star"}, "play needs --chart"},
                      BadCase{{"play", "--chart", "a.json"}, "play needs --mode"},
                      BadCase{{"--miss-at", "3"}, "add --autoplay"},
                      BadCase{{"--autoplay", "--mode", "Star", "--miss-after-songs", "2"}, "belongs to --mode Speed"},
                      BadCase{{"--autoplay", "--mode", "Speed", "--miss-after-songs", "2", "--miss-at-row", "9"},
                              "give one"},
                      BadCase{{"--audio-buffer", "32"}, "from 64 to 8192"},
                      BadCase{{"--frame-rate", "5"}, "from 10 to 480"},
                      BadCase{{"soak"}, "soak needs --runs"},
                      BadCase{{"soak", "--runs", "0"}, "above 0"},
                      BadCase{{"--runs", "3"}, "belongs to 'emberglen soak'"},
                      BadCase{{"--window", "1280"}, "--window needs a size such as 1280x720"},
                      BadCase{{"--window", "1280x"}, "not '1280x'"},
                      BadCase{{"--window", "100x720"}, "each side from 120"},
                      BadCase{{"--window", "1280x720x2"}, "not '1280x720x2'"}));

}  // namespace
}  // namespace emberglen::app
