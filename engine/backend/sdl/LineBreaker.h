#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Where a paragraph may wrap: after spaces, between Han/Kana characters (never before closing
// punctuation or small kana, never after opening punctuation), and between Thai words as the
// libthai dictionary finds them. Thai and Korean put no break inside a word.
class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // Byte offsets into `paragraph` (one line of text, no '\n') at which a new line may begin,
  // ascending, excluding 0 and the end.
  std::vector<size_t> BreakOpportunities(std::string_view paragraph);

  using Measure = std::function<float(std::string_view)>;
  // Greedy wrapping: each line takes as much as fits in `width`. A piece wider than `width` on its
  // own is cut between characters (never before a combining mark). Spaces at a break are dropped.
  std::vector<std::string_view> Wrap(std::string_view paragraph, float width, const Measure& measure);

 private:
  struct ThaiDictionary;
  std::unique_ptr<ThaiDictionary> thai_;
};

}  // namespace engine
