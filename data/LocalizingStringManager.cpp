/*
 * Loads the localisation table and serves its texts in one language. Awake picks the language,
 * reads the rows and fills the key map from that language's column; ordinary lookups then read
 * only the map. English tile names go back to the rows, since the map holds just the chosen
 * language. The label helpers all end in SetTextString, which sets the font before the content.
 * Changing `language` later would alter the fonts but not the map, which only Awake builds.
 */
#include "data/LocalizingStringManager.h"

#include "data/SheetResource.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace emberglen {
namespace {

constexpr const char* kSheet = "LocalizingSheet";

// Strips spaces and tabs at both ends and keeps those inside; a blank text gives an empty one. For
// "  a b " first is 2 and last is 4, so three characters remain.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A row without a text key is unusable; a missing language cell reads as an empty text.
LocalizingSheetData ReadRow(const nlohmann::json& row) {
  LocalizingSheetData data;
  data.key = SheetResource::Text(row, "key");
  // A column that is absent or null leaves the field empty. Any other non-text value throws, and
  // Awake then drops the whole row.
  const auto cell = [&](const char* column, std::string& out) {
    const auto it = row.find(column);
    if (it == row.end() || it->is_null()) return;
    if (!it->is_string()) throw SheetRowError(std::string("field '") + column + "' is not a text");
    out = it->get<std::string>();
  };
  cell("en", data.en);
  cell("ko", data.ko);
  cell("jp", data.jp);
  cell("zhtw", data.zhtw);
  cell("vn", data.vn);
  cell("id", data.id);
  cell("pt", data.pt);
  cell("th", data.th);
  return data;
}

}  // namespace

void LocalizingStringManager::Awake() {
  MonoSingleton::Awake();
  // The language must be known before the map is filled, because TextOf picks the column by it.
  language = LanguageOf(engine::Platform::systemLanguage());
  langDatas = {};
  dicStringByKey.clear();
  const auto rows = SheetResource::LoadRows(kSheet);
  // Without rows the map stays empty, and each lookup falls back to its "Key : " text.
  if (!rows) return;
  for (size_t i = 0; i < rows->size(); ++i) {
    try {
      langDatas.dataArray.push_back(ReadRow((*rows)[i]));
    } catch (const SheetRowError& e) {
      // A bad row is reported by its zero-based index and skipped, so the rows after it still
      // load.
      SheetResource::ReportRow(kSheet, i, e.what());
    }
  }
  // Later rows win: a key repeated further down the sheet corrects the earlier text.
  for (const LocalizingSheetData& row : langDatas.dataArray) dicStringByKey[row.key] = TextOf(row, language);
}

// The result refers into `row`, so the row must outlive it. A value outside the enum falls through
// to English as well.
const std::string& LocalizingStringManager::TextOf(const LocalizingSheetData& row, Language language) {
  switch (language) {
    case Language::Korean: return row.ko;
    case Language::Japanese: return row.jp;
    case Language::ChineseTraditional: return row.zhtw;
    case Language::Vietnamese: return row.vn;
    case Language::Indonesian: return row.id;
    case Language::Portuguese: return row.pt;
    case Language::Thai: return row.th;
    case Language::English: break;
  }
  return row.en;
}

std::string LocalizingStringManager::GetLangValue(const std::string& key) const {
  // A key whose text is empty is still found and returns that empty text; only an absent key
  // reaches the fallback.
  if (const auto it = dicStringByKey.find(key); it != dicStringByKey.end()) return it->second;
  engine::Log::Info("key is null : " + key);
  return "Key : " + key;
}

std::string LocalizingStringManager::GetSongInfo(int id) const {
  return GetLangValue("Song_Info_" + std::to_string(id));
}

std::string LocalizingStringManager::GetSongName(int id) const {
  const std::string info = GetSongInfo(id);
  const auto dash = info.find('-');
  // "A - B" gives "B", while "A-B - C" has two dashes and gives an empty name. The fallback text
  // of a missing key has no dash, so it gives an empty name too.
  if (dash == std::string::npos || info.find('-', dash + 1) != std::string::npos) return {};
  return Trimmed(info.substr(dash + 1));
}

std::string LocalizingStringManager::GetTileName(int id) const {
  return GetLangValue("Tile_Name_" + std::to_string(id));
}

std::string LocalizingStringManager::GetTileEnglishName(int tileID) const {
  const std::string key = "Tile_Name_" + std::to_string(tileID);
  for (const LocalizingSheetData& row : langDatas.dataArray) {
    if (row.key == key) return row.en;
  }
  return {};
}

void LocalizingStringManager::SetLangValue(engine::Text* text, const std::string& key) const {
  SetTextString(text, GetLangValue(key));
}

void LocalizingStringManager::SetLangValueParam(engine::Text* text, const std::string& key,
                                                const std::string& param) const {
  std::string format = GetLangValue(key);
  // The search goes on after the inserted text, so a `param` that itself holds "{0}" is not
  // expanded again and the loop ends. "{0}/{0}" with "7" becomes "7/{0}", then "7/7".
  for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + param.size())) {
    format.replace(at, 3, param);
  }
  SetTextString(text, format);
}

void LocalizingStringManager::SetTextString(engine::Text* text, const std::string& textString) const {
  if (!text) return;
  SetFont(text);
  text->text = textString;
}

void LocalizingStringManager::SetFont(engine::Text* text) const {
  if (!text) return;
  // Korean stays on the default font here, yet still gets its own language tag below.
  text->font = UsesCjkFont() ? "cjk" : "default";
  // The language also picks the CJK face that draws Han characters and Hangul in either font.
  switch (language) {
    case Language::Japanese: text->language = "ja"; break;
    case Language::ChineseTraditional: text->language = "zh-Hant"; break;
    case Language::Korean: text->language = "ko"; break;
    // Clearing matters for a label that carries a tag from earlier use.
    default: text->language.clear(); break;
  }
}

bool LocalizingStringManager::UsesCjkFont() const {
  return language == Language::Japanese || language == Language::ChineseTraditional;
}

}  // namespace emberglen
