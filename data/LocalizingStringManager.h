#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/Language.h"
#include "engine/core/MonoSingleton.h"

namespace engine {
class Text;
}

namespace emberglen {

// One row of the localisation table: a key and its text in each language.
struct LocalizingSheetData {
  std::string key, en, ko, jp, zhtw, vn, id, pt, th;
};

// The localisation table as shipped.
struct LocalizingSheet {
  std::string SheetName;
  std::string WorksheetName;
  std::vector<LocalizingSheetData> dataArray;
};

// Every visible text of the game, by key, in the language chosen once from the system language.
class LocalizingStringManager : public engine::MonoSingleton<LocalizingStringManager> {
 public:
  LocalizingSheet langDatas;
  std::map<std::string, std::string> dicStringByKey;
  // Chosen once, from the system language, when the table is loaded.
  Language language = Language::English;

  // A key not in the table gives "Key : <key>" and one log line.
  std::string GetLangValue(const std::string& key) const;
  std::string GetSongInfo(int id) const;
  // The part after the one '-' of the song's info line, trimmed; empty without exactly one '-'.
  std::string GetSongName(int id) const;
  std::string GetTileName(int id) const;
  // The English name whatever the chosen language; empty when the table has no such row.
  std::string GetTileEnglishName(int tileID) const;
  // True for the languages drawn with the CJK font (Japanese and Traditional Chinese).
  bool UsesCjkFont() const;
  // The label helpers apply the language's font first, then the content; a null label is left alone.
  void SetLangValue(engine::Text* text, const std::string& key) const;
  // The key's text as a format: "{0}" becomes `param`; a text without "{0}" shows unchanged.
  void SetLangValueParam(engine::Text* text, const std::string& key, const std::string& param) const;
  // Numbers, player-made names and composed strings, shown as given.
  void SetTextString(engine::Text* text, const std::string& textString) const;
  // The CJK font for Japanese and Traditional Chinese, else the default font.
  void SetFont(engine::Text* text) const;
  // Whether the table holds the key, without the log line of a missing one.
  bool HasKey(const std::string& key) const { return dicStringByKey.contains(key); }
  // The row's text in a language's column.
  static const std::string& TextOf(const LocalizingSheetData& row, Language language);

 protected:
  void Awake() override;
};

}  // namespace emberglen
