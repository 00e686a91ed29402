/*
 * Sorts characters into scripts and turns a script, a logical font name and a language into an
 * ordered list of font faces to try. The constructor looks for the files once, folder by folder,
 * and stores their paths; an empty path marks a file that was not found. FacesFor works from those
 * stored paths alone, so a font installed later is seen only by a new FontChain. Its list is empty
 * when none of the files was found, so callers must handle that.
 */
#include "engine/backend/sdl/FontChain.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool In(char32_t cp, char32_t first, char32_t last) { return cp >= first && cp <= last; }

// Underscores become hyphens, so "zh_TW" matches as "zh-tw". The cast to unsigned char matters
// because tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Each package is named once per process, however many chains look for its files.
void WarnMissing(std::string_view fileName, std::string_view package) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> warned;
  std::lock_guard lock(mutex);
  // The package is the key, so when several files of fonts-noto-core are missing, only the first
  // is named.
  if (!warned.emplace(package).second) return;
  Log::Warning("font " + std::string(fileName) + " not found; install the Debian package " + std::string(package) +
               " (or point EMBERGLEN_FONT_DIR at a folder holding it). Text in its scripts may show empty boxes.");
}

}  // namespace

// The first matching test wins, so narrow ranges must stay above the wider ones that contain them:
// U+20D0 is Inherited only because it is tested before U+2000..U+2BFF.
Script ScriptOf(char32_t cp) {
  if (cp < 0x80) {
    return std::isalpha(static_cast<int>(cp)) ? Script::Latin : Script::Common;
  }
  if (In(cp, 0x0300, 0x036F) || In(cp, 0x1AB0, 0x1AFF) || In(cp, 0x1DC0, 0x1DFF) || In(cp, 0x20D0, 0x20FF) ||
      In(cp, 0xFE00, 0xFE0F) || In(cp, 0xFE20, 0xFE2F) || cp == 0x200C || cp == 0x200D) {
    return Script::Inherited;
  }
  if (cp == 0xD7 || cp == 0xF7) return Script::Common;
  if (In(cp, 0x00C0, 0x02FF) || In(cp, 0x1E00, 0x1EFF) || In(cp, 0x2C60, 0x2C7F) || In(cp, 0xA720, 0xA7FF)) {
    return Script::Latin;
  }
  if (In(cp, 0x0E00, 0x0E7F)) return Script::Thai;
  // Halfwidth Hangul (U+FFA0..U+FFDC) has to be claimed here, before the Han test takes all of
  // U+FF00..U+FFEF.
  if (In(cp, 0x1100, 0x11FF) || In(cp, 0x3130, 0x318F) || In(cp, 0xA960, 0xA97F) || In(cp, 0xAC00, 0xD7FF) ||
      In(cp, 0xFFA0, 0xFFDC)) {
    return Script::Hangul;
  }
  // CJK punctuation and kana count as Han too, so U+3002 is Han rather than Common; LineBreaker
  // relies on this.
  if (In(cp, 0x2E80, 0x2FFF) || In(cp, 0x3000, 0x30FF) || In(cp, 0x31C0, 0x9FFF) || In(cp, 0xF900, 0xFAFF) ||
      In(cp, 0xFE30, 0xFE4F) || In(cp, 0xFF00, 0xFFEF) || In(cp, 0x20000, 0x3FFFF)) {
    return Script::Han;
  }
  if (In(cp, 0x0080, 0x00BF) || In(cp, 0x2000, 0x2BFF)) return Script::Common;
  return Script::Other;
}

const char* ShapingTag(Script script) {
  switch (script) {
    case Script::Latin: return "Latn";
    case Script::Thai: return "Thai";
    case Script::Hangul: return "Hang";
    case Script::Han: return "Hani";
    case Script::Other: return "Zzzz";
    case Script::Common:
    case Script::Inherited: break;
  }
  return nullptr;
}

std::vector<fs::path> FontChain::DefaultSearchFolders() {
  std::vector<fs::path> folders;
  // This folder comes first so its files win, but the system folders are still searched for
  // whatever it lacks.
  if (const char* dir = std::getenv("EMBERGLEN_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
  folders.emplace_back("/usr/share/fonts/truetype/noto");
  folders.emplace_back("/usr/share/fonts/opentype/noto");
  return folders;
}

FontChain::FontChain() : FontChain(DefaultSearchFolders()) {}

FontChain::FontChain(std::vector<fs::path> searchFolders) : folders_(std::move(searchFolders)) {
  files_.latin = Find("NotoSans-Regular.ttf", "fonts-noto-core");
  files_.latinBold = Find("NotoSans-Bold.ttf", "fonts-noto-core");
  files_.thai = Find("NotoSansThai-Regular.ttf", "fonts-noto-core");
  files_.thaiBold = Find("NotoSansThai-Bold.ttf", "fonts-noto-core");
  files_.cjk = Find("NotoSansCJK-Regular.ttc", "fonts-noto-cjk");
  files_.cjkBold = Find("NotoSansCJK-Bold.ttc", "fonts-noto-cjk");
}

fs::path FontChain::Find(std::string_view fileName, std::string_view package) const {
  for (const fs::path& folder : folders_) {
    // With the error_code overload, an unreadable folder counts as a miss instead of throwing.
    std::error_code ec;
    fs::path candidate = folder / fileName;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  WarnMissing(fileName, package);
  return {};
}

// "zh_Hant_HK" gives 3 and plain "zh" gives 2; "ja", an empty string or an unlisted language gives
// 0.
int FontChain::CjkFaceIndex(std::string_view language) {
  const std::string lang = Lower(language);
  if (lang.starts_with("ko")) return 1;
  if (lang.starts_with("zh")) {
    const bool traditional = lang.find("hant") != std::string::npos || lang.find("-tw") != std::string::npos ||
                             lang.find("-hk") != std::string::npos || lang.find("-mo") != std::string::npos;
    return traditional ? 3 : 2;
  }
  return 0;
}

std::vector<FontFace> FontChain::FacesFor(Script script, std::string_view font, std::string_view language) const {
  const std::string name = Lower(font);
  const bool bold = name.ends_with("bold");
  const bool cjkFont = name.starts_with("cjk");
  // A missing bold file falls back to the regular one rather than to another script's face.
  auto pick = [bold](const fs::path& boldFile, const fs::path& regular) {
    return bold && !boldFile.empty() ? boldFile : regular;
  };
  const FontFace latin{pick(files_.latinBold, files_.latin), 0};
  const FontFace thai{pick(files_.thaiBold, files_.thai), 0};
  const fs::path cjkFile = pick(files_.cjkBold, files_.cjk);
  const FontFace han{cjkFile, CjkFaceIndex(language)};
  // Hangul keeps the Korean face whatever the language, while Han follows the language.
  const FontFace hangul{cjkFile, 1};

  std::vector<FontFace> order;
  switch (script) {
    case Script::Thai: order = {thai, latin, han}; break;
    case Script::Hangul: order = {hangul, han, latin}; break;
    case Script::Han: order = {han, hangul, latin}; break;
    // Latin, Common, Inherited and Other land here, the one case where a "cjk" font name changes
    // the order.
    default: order = cjkFont ? std::vector<FontFace>{han, latin, thai} : std::vector<FontFace>{latin, han, thai}; break;
  }
  std::vector<FontFace> faces;
  for (const FontFace& face : order) {
    // Two entries can be the same face: Hangul text with language "ko" starts as CJK face 1, CJK
    // face 1, Latin, and comes out as two faces.
    if (!face.file.empty() && std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }
  return faces;
}

std::vector<FontFace> FontChain::BaseFaces(std::string_view font, std::string_view language) const {
  return FacesFor(Lower(font).starts_with("cjk") ? Script::Han : Script::Latin, font, language);
}

}  // namespace engine
