#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emberglen::app {

// Score sources are UTF-8 text read by Unicode's rules for white space and line breaks, so that a
// no-break space or a line separator in a source means what it means in any text editor.

// Nothing for text that is not valid UTF-8 (overlong forms and surrogates included).
std::optional<std::u32string> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

bool IsSpace(char32_t c);
// Lines without their breaks: "\r\n", "\n", "\r", "\v", "\f", U+001C to U+001E, U+0085, U+2028
// and U+2029 each end one; a break at the very end opens no further line.
std::vector<std::u32string_view> SplitLines(std::u32string_view text);
std::u32string_view Strip(std::u32string_view text);
// The runs of characters between white space.
std::vector<std::u32string_view> SplitWords(std::u32string_view text);

}  // namespace emberglen::app
