#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writing systems the text engine picks faces for. Common characters (spaces, digits,
// punctuation) and combining marks take the script of the text around them.
enum class Script { Common, Inherited, Latin, Thai, Hangul, Han, Other };

Script ScriptOf(char32_t cp);
// The four-letter tag the shaper expects ("Latn", "Thai", "Hang", "Hani"); nullptr for none.
const char* ShapingTag(Script script);

struct FontFace {
  std::filesystem::path file;
  int index = 0;  // face inside a collection (.ttc)
  bool operator==(const FontFace&) const = default;
};

// Which font files draw which script. The shaper has no fallback of its own, so text is cut into
// runs per script and each run gets its own face: Noto Sans for Latin and anything else, Noto Sans
// Thai for Thai, Noto Sans CJK for Hangul (its Korean face) and Han/Kana (Japanese face, or the
// Traditional or Simplified Chinese face when the language says so).
//
// Logical fonts: "default", "cjk" (Latin drawn by the CJK face too, so mixed lines match), and
// either with "-bold". Files come from EMBERGLEN_FONT_DIR when set, else the Debian font folders.
class FontChain {
 public:
  // Looks for the files; a missing one gives one warning per process naming its package.
  FontChain();
  explicit FontChain(std::vector<std::filesystem::path> searchFolders);

  // Faces for a character of `script`, best first, only those whose file exists.
  std::vector<FontFace> FacesFor(Script script, std::string_view font, std::string_view language) const;
  // Faces of the font's base script (Latin, or Han for "cjk"), for the height of empty lines.
  std::vector<FontFace> BaseFaces(std::string_view font, std::string_view language) const;

  // The CJK collection's face for a language: JP 0, KR 1, SC 2, TC 3.
  static int CjkFaceIndex(std::string_view language);

  static std::vector<std::filesystem::path> DefaultSearchFolders();

 private:
  struct Files {
    std::filesystem::path latin, latinBold, thai, thaiBold, cjk, cjkBold;
  };
  std::filesystem::path Find(std::string_view fileName, std::string_view package) const;

  std::vector<std::filesystem::path> folders_;
  Files files_;
};

}  // namespace engine
