/*
 * Finds where a line may start and cuts a paragraph into lines using widths from the caller's
 * measuring function. Wrap takes the byte offsets from BreakOpportunities, adds the paragraph's
 * end as the last candidate and moves a line start through them. The returned lines are views into
 * the paragraph, so its text must outlive them. The Thai dictionary is loaded at the first Thai
 * run and then kept, so calls change the object and threads sharing one need a lock.
 */
#include "engine/backend/sdl/LineBreaker.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <string>

#include "engine/backend/sdl/FontChain.h"
#include "engine/backend/sdl/Utf8.h"
#include "engine/core/Log.h"

namespace engine {

// `tried` tells "not loaded yet" from "failed to load", so a missing dictionary is looked for and
// reported once per breaker.
struct LineBreaker::ThaiDictionary {
  ThBrk* brk = nullptr;
  bool tried = false;
  ~ThaiDictionary() {
    if (brk) th_brk_delete(brk);
  }
};

namespace {

struct CodePoint {
  char32_t cp;
  size_t offset;
};

std::vector<CodePoint> Decode(std::string_view text) {
  std::vector<CodePoint> out;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    out.push_back({utf8::Next(text, i), at});
  }
  return out;
}

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// ScriptOf reports Thai upper and lower vowels and tone marks as Thai, not Inherited, so they are
// listed here by code point.
bool IsCombining(char32_t cp) {
  return ScriptOf(cp) == Script::Inherited || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
         (cp >= 0x0E47 && cp <= 0x0E4E);
}

// Characters a line should not start with in CJK text.
bool IsClosing(char32_t cp) {
  static constexpr std::u32string_view kClosing =
      U",.!?:;)]}、。，．・：；？！）」』】〕〉》〙〗］｝ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶゝゞヽヾ々”’…‥";
  return kClosing.find(cp) != std::u32string_view::npos;
}

// Characters a line should not end with.
bool IsOpening(char32_t cp) {
  static constexpr std::u32string_view kOpening = U"([{（「『【〔〈《〘〖［｛“‘";
  return kOpening.find(cp) != std::u32string_view::npos;
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty()) {
    if (s.back() == ' ' || s.back() == '\t') {
      s.remove_suffix(1);
    } else if (s.ends_with("\u3000")) {
      // U+3000 takes three bytes in UTF-8.
      s.remove_suffix(3);
    } else {
      break;
    }
  }
  return s;
}

}  // namespace

// Constructor and destructor live here because unique_ptr needs the complete ThaiDictionary to
// delete it.
LineBreaker::LineBreaker() : thai_(std::make_unique<ThaiDictionary>()) {}
LineBreaker::~LineBreaker() = default;

std::vector<size_t> LineBreaker::BreakOpportunities(std::string_view paragraph) {
  const std::vector<CodePoint> cps = Decode(paragraph);
  std::vector<size_t> breaks;
  for (size_t i = 1; i < cps.size(); ++i) {
    const char32_t prev = cps[i - 1].cp, cur = cps[i].cp;
    // Skipping spaces leaves one break after a whole run of them: "a", two spaces, "b" breaks only
    // at offset 3.
    if (IsSpace(cur) || IsCombining(cur)) continue;
    if (IsSpace(prev)) {
      breaks.push_back(cps[i].offset);
      continue;
    }
    const bool cjk = ScriptOf(prev) == Script::Han || ScriptOf(cur) == Script::Han;
    if (cjk && !IsClosing(cur) && !IsOpening(prev)) breaks.push_back(cps[i].offset);
  }

  // Thai words come from the dictionary, one run of Thai characters at a time.
  for (size_t i = 0; i < cps.size();) {
    if (ScriptOf(cps[i].cp) != Script::Thai) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < cps.size() && ScriptOf(cps[end].cp) == Script::Thai) ++end;
    if (!thai_->tried) {
      thai_->tried = true;
      thai_->brk = th_brk_new(nullptr);
      if (!thai_->brk) Log::Warning("Thai word dictionary not found (Debian package libthai-data); Thai text wraps only at spaces");
    }
    if (thai_->brk && end - i > 1) {
      std::wstring run;
      for (size_t k = i; k < end; ++k) run.push_back(static_cast<wchar_t>(cps[k].cp));
      std::vector<int> positions(run.size());
      const int found = th_brk_wc_find_breaks(thai_->brk, run.c_str(), positions.data(), positions.size());
      for (int k = 0; k < found; ++k) {
        const size_t at = static_cast<size_t>(positions[k]);
        // Positions count characters within the run. One equal to the run's length is no inner
        // break, and could index past cps when the run ends the paragraph.
        if (at > 0 && at < run.size() && !IsCombining(cps[i + at].cp)) breaks.push_back(cps[i + at].offset);
      }
    }
    i = end;
  }
  // Thai offsets were appended after the others, and Wrap needs them ascending.
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  return breaks;
}

std::vector<std::string_view> LineBreaker::Wrap(std::string_view paragraph, float width, const Measure& measure) {
  std::vector<size_t> candidates = BreakOpportunities(paragraph);
  candidates.push_back(paragraph.size());
  const size_t count = candidates.size();
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Trailing spaces are not measured, so they never push a word to the next line. `start` is
  // captured by reference, so this follows the current line.
  const auto fits = [&](size_t c) {
    return measure(TrimEnd(paragraph.substr(start, candidates[c] - start))) <= width;
  };
  for (size_t c = 0; c < count;) {
    if (fits(c)) {
      // A longer piece is never narrower, so the furthest candidate that fits is found by doubling
      // and then halving: a paragraph is shaped a few times a line rather than once a word.
      size_t last = c, step = 1;
      while (last + step < count && fits(last + step)) {
        last += step;
        step *= 2;
      }
      // `last` is known to fit; `beyond` is either known not to fit or is `count`. If candidates 0
      // to 5 of 10 fit, doubling reaches 3 and fails at 7, then halving tries 5 and 6 and settles
      // on 5.
      size_t beyond = std::min(last + step, count);
      while (beyond - last > 1) {
        const size_t middle = last + (beyond - last) / 2;
        (fits(middle) ? last : beyond) = middle;
      }
      // The rest fits on one line, which the code after the loop adds.
      if (last + 1 == count) break;
      lines.push_back(TrimEnd(paragraph.substr(start, candidates[last] - start)));
      start = candidates[last];
      c = last + 1;
      continue;
    }
    // One unbreakable piece is wider than the line: cut it at the last character that fits.
    const size_t end = candidates[c];
    size_t cut = start;
    for (size_t i = start; i < end;) {
      utf8::Next(paragraph, i);
      size_t next = i;
      while (next < end) {
        size_t peek = next;
        if (!IsCombining(utf8::Next(paragraph, peek))) break;
        next = peek;
      }
      // The first character, with its marks, is taken even when it is too wide; otherwise the line
      // start would never advance.
      if (cut > start && measure(paragraph.substr(start, next - start)) > width) break;
      cut = i = next;
    }
    lines.push_back(paragraph.substr(start, cut - start));
    start = cut;
    // Otherwise the remainder is tried again, now with later pieces. At one unit per character and
    // width 3, "abcdefgh ij" gives "abc", "def", "gh", "ij".
    if (cut == end) ++c;
  }
  // An empty paragraph still yields one empty line.
  if (start < paragraph.size() || lines.empty()) lines.push_back(TrimEnd(paragraph.substr(start)));
  return lines;
}

}  // namespace engine
