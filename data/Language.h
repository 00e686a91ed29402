#pragma once

#include <string_view>

namespace emberglen {

// The languages the game is written in; every other system language reads English.
enum class Language { English, Korean, Japanese, ChineseTraditional, Vietnamese, Indonesian, Portuguese, Thai };

// The language for a system locale such as "ko_KR", "zh-Hant-TW", "pt_BR.UTF-8" or "en".
// Chinese is Traditional only for Taiwan, Hong Kong and the Hant script; other Chinese reads English.
Language LanguageOf(std::string_view systemLanguage);

}  // namespace emberglen
