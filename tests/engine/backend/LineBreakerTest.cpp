#include "engine/backend/sdl/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Word by word, the plain way: the lines a greedy wrap must give when every character is 1 wide.
std::vector<std::string> GreedyLines(const std::vector<std::string>& words, size_t width) {
  std::vector<std::string> lines{""};
  for (const std::string& word : words) {
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
  }
  return lines;
}

TEST(LineBreakerTest, ALongParagraphWrapsGreedilyWithAFewMeasuresALine) {
  std::vector<std::string> words;
  std::string paragraph;
  for (int i = 0; i < 300; ++i) {
    words.push_back(std::string(1 + (i * 7) % 9, static_cast<char>('a' + i % 26)));
    paragraph += (i ? " " : "") + words.back();
  }
  LineBreaker breaker;
  int measures = 0;
  const auto lines = breaker.Wrap(paragraph, 200.f, [&](std::string_view piece) {
    ++measures;
    return static_cast<float>(piece.size());
  });
  const std::vector<std::string> expected = GreedyLines(words, 200);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), expected);
  // About 35 words a line: measuring the line at every word would take more than 300.
  EXPECT_LT(measures, static_cast<int>(expected.size()) * 16);
}

}  // namespace
}  // namespace engine
