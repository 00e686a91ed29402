/*
 * Maps a system locale to one of the game's languages. LocalePieces cuts the locale into
 * lower-case pieces; the first piece decides the language, and the later ones count only for
 * Chinese, where they tell the script. A locale that matches nothing, an empty one included, ends
 * as English.
 */
#include "data/Language.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace emberglen {
namespace {

// The locale's pieces in lower case, without its encoding ("ko_KR.UTF-8" gives ko, kr).
std::vector<std::string> LocalePieces(std::string_view locale) {
  // When neither mark is present both finds give npos and the whole text is kept; otherwise the
  // earlier mark ends it.
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  // Starting with one empty piece keeps front() valid for an empty locale.
  std::vector<std::string> pieces(1);
  for (char c : locale) {
    if (c == '_' || c == '-') {
      pieces.emplace_back();
    } else {
      // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
      // cast.
      pieces.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return pieces;
}

}  // namespace

Language LanguageOf(std::string_view systemLanguage) {
  const std::vector<std::string> pieces = LocalePieces(systemLanguage);
  const std::string& code = pieces.front();
  if (code == "ko") return Language::Korean;
  if (code == "ja") return Language::Japanese;
  if (code == "vi") return Language::Vietnamese;
  // "in" is the older code some systems still report for Indonesian.
  if (code == "id" || code == "in") return Language::Indonesian;
  if (code == "pt") return Language::Portuguese;
  if (code == "th") return Language::Thai;
  if (code == "zh") {
    const bool traditional = std::any_of(pieces.begin() + 1, pieces.end(), [](const std::string& piece) {
      return piece == "tw" || piece == "hk" || piece == "hant";
    });
    // An explicit "hans" outweighs the region: "zh-Hans-HK" gives zh, hans, hk and so reads
    // English.
    const bool simplified = std::find(pieces.begin() + 1, pieces.end(), "hans") != pieces.end();
    if (traditional && !simplified) return Language::ChineseTraditional;
  }
  return Language::English;
}

}  // namespace emberglen
