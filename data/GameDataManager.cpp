/*
 * Fills the maps and lists of game content from the tables when the manager awakes, then answers
 * lookups on them. Awake prepares the texts and pictures, then runs one loader per table; a loader
 * clears its container, and ReadRows passes each row to a lambda that stores it or throws to have
 * it skipped. Faults gather in loadProblems, and those that make HasRequiredTables false are also
 * put in requiredTableProblems. Charts stay outside this: GetSong parses one on demand and stores
 * nothing.
 */
#include "data/GameDataManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/GlobalSetting.h"
#include "data/LocalizingStringManager.h"
#include "data/SheetResource.h"
#include "data/SongData.h"
#include "data/TileArt.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "song/SongParser.h"

namespace emberglen {
namespace {

using Sheet = SheetResource;

// Three whole numbers first, joined by dots; further pieces are ignored as the version rule does.
bool IsVersionText(const std::string& version) {
  size_t start = 0;
  for (int piece = 0; piece < 3; ++piece) {
    // Without a further dot find gives npos, and min turns that into the end of the text, so the
    // last piece is checked like the others.
    const size_t end = std::min(version.find('.', start), version.size());
    // An empty piece, as in "1..2", is refused. A non-digit counts only when it lies before end,
    // since the dot at end is one too; npos is never below end.
    if (end == start || version.find_first_not_of("0123456789", start) < end) return false;
    // Without this test "1.2" would pass: start would move to 4, past the text, where the third
    // round finds no bad character.
    if (piece < 2 && end == version.size()) return false;
    start = end + 1;
  }
  return true;
}

// The cast itself checks nothing, so the bounds given to IntIn must cover only numbers the enum
// has. A new enumerator at either end means changing the bounds at the callers.
template <typename Enum>
Enum EnumIn(const nlohmann::json& row, const char* field, int low, int high) {
  return static_cast<Enum>(Sheet::IntIn(row, field, low, high));
}

UnlockType Unlock(const nlohmann::json& row) { return EnumIn<UnlockType>(row, "unlocktype", -1, 2); }
TagType Tag(const nlohmann::json& row) { return EnumIn<TagType>(row, "tagtype", -1, 1); }
Difficulty DifficultyOf(const nlohmann::json& row) { return EnumIn<Difficulty>(row, "difficulty", 0, 2); }

// The sign is tested before the cast, which would turn a negative id into a huge index. An id past
// the array, say 12 with 10 pictures, gives no sprite, so an item can exist without a picture.
std::shared_ptr<engine::Sprite> PictureAt(const std::vector<std::shared_ptr<engine::Sprite>>& pictures, int id) {
  return id >= 0 && static_cast<size_t>(id) < pictures.size() ? pictures[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

void GameDataManager::Awake() {
  MonoSingleton::Awake();
  loadProblems.clear();
  requiredTableProblems.clear();
  // The song lines and tile names are looked up while the tables load, and the pictures are bound
  // to the rows that show them.
  LocalizingStringManager::Instance();
  // Must come before GetTileData and GetCustomizeItemData, which copy sprite pointers out of
  // tileDataLink; run earlier, they would find its picture lists still unfilled.
  tileDataLink = TileArt::Load();
  GetSongData();
  GetTileData();
  GetPresentBoxDropData();
  GetPresentBoxRewardData();
  GetPopularSongData();
  GetDailySpinData();
  GetCustomizeItemData();
  GetInstrument();
  GetCustomizeItemUpdateSheetData();
}

// The required list takes its copy first, because the line is moved away into loadProblems
// afterwards.
void GameDataManager::Problem(std::string line, bool required) {
  if (required) requiredTableProblems.push_back(line);
  loadProblems.push_back(std::move(line));
}

// Meant for a table that was read but holds nothing usable. A required table that could not be
// read at all is recorded by ReadRows, so loaders call this only after a successful load.
void GameDataManager::RequiredProblem(const char* table, const std::string& why) {
  const std::string line = std::string("Sheets/") + table + ": " + why;
  engine::Log::Warning(line);
  Problem(line, true);
}

// A malformed version is recorded but does not reject the row: a song with version "1.x" is kept
// with update version 0. Checking the shape here first lets the message name the table and the
// row.
int GameDataManager::VersionNumber(const std::string& version, const char* table, size_t row) {
  if (IsVersionText(version)) return GlobalSetting::StringToVersionNumber(version);
  const std::string line = std::string("Sheets/") + table + ": row " + std::to_string(row) + ": version \"" + version +
                           "\" is not three numbers joined by dots";
  engine::Log::Warning(line);
  Problem(line);
  return 0;
}

// Loads a table and hands each row to `read`; a row `read` rejects is reported and skipped. False
// when the table itself is missing or malformed (already reported, and recorded when required).
template <typename Read>
static bool ReadRows(const char* table, bool required, std::vector<std::string>& problems,
                     std::vector<std::string>& requiredProblems, Read read) {
  std::string problem;
  const auto rows = SheetResource::LoadRows(table, &problem);
  if (!rows) {
    problems.push_back(problem);
    if (required) requiredProblems.push_back(problem);
    return false;
  }
  for (size_t i = 0; i < rows->size(); ++i) {
    // The try sits inside the loop, so a bad row costs only itself and the rows after it are still
    // read.
    try {
      // A row can be rejected halfway through its fields. Each lambda therefore fills a local
      // object and touches the container only after its last check, so a skipped row leaves
      // nothing behind.
      read((*rows)[i], i);
    } catch (const SheetRowError& e) {
      problems.push_back(SheetResource::ReportRow(table, i, e.what()));
    } catch (const nlohmann::json::exception&) {
      problems.push_back(SheetResource::ReportRow(table, i, "a field of the wrong kind"));
    }
  }
  // True says only that the table was read, even when it has no rows or all were rejected. Loaders
  // that cannot do without content test their container as well.
  return true;
}

void GameDataManager::GetSongData() {
  songs.clear();
  const auto* texts = LocalizingStringManager::Instance();
  const bool loaded =
      ReadRows("SongSheet", false, loadProblems, requiredTableProblems, [&](const nlohmann::json& row, size_t i) {
    auto song = std::make_shared<SongData>();
    song->id = Sheet::Int(row, "id");
    song->songJsonName = Sheet::Text(row, "songjsonname");
    song->difficulty = DifficultyOf(row);
    song->tag = Tag(row);
    song->unlock = Unlock(row);
    song->price = Sheet::Int(row, "price");
    const std::string version = Sheet::Text(row, "updateversion");
    // Tested before the version, so a repeated id is reported once, as a repeat, and the first row
    // with that id stays.
    if (songs.contains(song->id)) throw SheetRowError("id " + std::to_string(song->id) + " is used twice");
    song->updateVersion = VersionNumber(version, "SongSheet", i);
    song->infoKey = texts->GetSongInfo(song->id);
    // std::move is only a cast here and the pointer is taken inside emplace, so song->id can still
    // be read in the same call.
    songs.emplace(song->id, std::move(song));
  });
  // A lobby without songs has nothing to play: the game refuses to start instead.
  if (!songs.empty()) return;
  // SongSheet is read with required set to false, so the fault is raised to a required one here. A
  // table that was read but gave no song gets a new line; after a failed load the last entry of
  // loadProblems is the one ReadRows has just added, so back() is the right line to copy.
  if (loaded) RequiredProblem("SongSheet", "no song row could be read");
  else requiredTableProblems.push_back(loadProblems.back());
}

// The table is not a required one: if it cannot be read, tiles stays empty and HasRequiredTables
// is unaffected.
void GameDataManager::GetTileData() {
  tiles.clear();
  const auto* texts = LocalizingStringManager::Instance();
  ReadRows("TileSheet", false, loadProblems, requiredTableProblems, [&](const nlohmann::json& row, size_t) {
    TileData tile;
    tile.id = Sheet::Int(row, "id");
    tile.tag = Tag(row);
    tile.unlock = Unlock(row);
    tile.price = Sheet::Int(row, "price");
    if (tiles.contains(tile.id)) throw SheetRowError("id " + std::to_string(tile.id) + " is used twice");
    tile.nameEn = texts->GetTileEnglishName(tile.id);
    // The tile's id, not its row position, is the index into the picture list. A tile with an id
    // outside the list is still stored, with its picture fields as TileData sets them up.
    if (tile.id >= 0 && static_cast<size_t>(tile.id) < tileDataLink.tileImageData.size()) {
      const TileImageData& image = tileDataLink.tileImageData[static_cast<size_t>(tile.id)];
      tile.spriteNormal = image.spriteTileNormal;
      tile.spriteLong = image.spriteTileLong;
      tile.colorShadow = image.colorShadow;
    }
    tiles.emplace(tile.id, std::move(tile));
  });
}

void GameDataManager::GetPresentBoxDropData() {
  presentBoxDropData.clear();
  ReadRows("PresentBoxDropSheet", true, loadProblems, requiredTableProblems, [&](const nlohmann::json& row, size_t) {
    PresentBoxDropSheetData data;
    data.difficulty = DifficultyOf(row);
    // Matches the lookup in GetPresentBoxProbability, which asks for 1 when isPlayedTier is set
    // and for 0 otherwise.
    data.type = Sheet::IntIn(row, "type", 0, 1);
    const std::vector<int> chances = Sheet::IntArray(row, "dropprobability");
    // std::copy does not check its destination, so a fifth chance would be written past the array,
    // and with three the last tier band would have no value from the table.
    if (chances.size() != data.dropprobability.size()) throw SheetRowError("field 'dropprobability' needs 4 chances");
    std::copy(chances.begin(), chances.end(), data.dropprobability.begin());
    presentBoxDropData.push_back(data);
  });
}

void GameDataManager::GetPresentBoxRewardData() {
  presentBoxRewards.clear();
  // Cleared together with the map, as the two must list the same reward types.
  presentBoxRewardOrder.clear();
  const bool loaded = ReadRows("PresentBoxRewardSheet", true, loadProblems, requiredTableProblems,
                               [&](const nlohmann::json& row, size_t) {
                                 PresentBoxRewardSheetData data;
                                 data.rewardtype = EnumIn<RewardType>(row, "rewardtype", 0, 2);
                                 data.percentage = Sheet::IntIn(row, "percentage", 0, 100);
                                 data.easy = Sheet::IntArray(row, "easy");
                                 data.normal = Sheet::IntArray(row, "normal");
                                 data.hard = Sheet::IntArray(row, "hard");
                                 if (data.easy.empty() || data.normal.empty() || data.hard.empty()) {
                                   throw SheetRowError("every difficulty needs at least one amount");
                                 }
                                 if (presentBoxRewards.contains(data.rewardtype))
                                   throw SheetRowError("a second row for the same reward type");
                                 // The map sorts by enum value and so loses the table order, which
                                 // this list keeps. Both are filled only after the duplicate test,
                                 // so each type stands once in each.
                                 presentBoxRewardOrder.push_back(data.rewardtype);
                                 presentBoxRewards.emplace(data.rewardtype, std::move(data));
                               });
  // The Jewel row is what a box falls back to whatever else it was meant to hold.
  if (loaded && !presentBoxRewards.contains(RewardType::Jewel))
    RequiredProblem("PresentBoxRewardSheet", "no Jewel row");
}

void GameDataManager::GetPopularSongData() {
  popularSongData.clear();
  const bool loaded =
      ReadRows("PopularSongSheet", true, loadProblems, requiredTableProblems, [&](const nlohmann::json& row, size_t) {
        PopularSongSheetData data;
        data.weeks = Sheet::Int(row, "weeks");
        data.rank = Sheet::IntArray(row, "rank");
        data.rankfluctuation = Sheet::IntArray(row, "rankfluctuation");
        // A mismatch drops the whole week; the longer list is not trimmed to fit.
        if (data.rank.size() != data.rankfluctuation.size()) {
          throw SheetRowError("'rank' and 'rankfluctuation' differ in length");
        }
        popularSongData.push_back(std::move(data));
      });
  // Catches a table that was read but yielded no week, for instance because every row was
  // rejected. Testing loaded keeps an unreadable table from being reported twice.
  if (loaded && popularSongData.empty()) RequiredProblem("PopularSongSheet", "no week");
}

void GameDataManager::GetDailySpinData() {
  dailySpinData.clear();
  ReadRows("DailySpinSheet", true, loadProblems, requiredTableProblems, [&](const nlohmann::json& row, size_t) {
    DailySpinSheetData data;
    data.spintype = Sheet::IntIn(row, "spintype", 0, 1000);
    data.spinno = Sheet::IntIn(row, "spinno", 1, 1000);
    data.rewardtype = EnumIn<RewardType>(row, "rewardtype", 0, 3);
    data.prob = Sheet::Float(row, "prob");
    data.rewardamount = Sheet::Int(row, "rewardamount");
    dailySpinData.push_back(data);
  });
}

void GameDataManager::GetCustomizeItemData() {
  // Both this array and pictures are indexed by part number, so their order must follow
  // CustomizePart: index 2 is Hair in each. A new part needs an entry in both and a larger
  // kCustomizePartCount.
  std::map<int, CustomizeItemData>* maps[] = {&customizeItemBottom, &customizeItemTop, &customizeItemHair,
                                              &customizeItemEye, &customizeItemLip};
  const std::vector<std::shared_ptr<engine::Sprite>>* pictures[] = {
      &tileDataLink.customizeItemBottom, &tileDataLink.customizeItemTop, &tileDataLink.customizeItemHair,
      &tileDataLink.customizeItemEye, &tileDataLink.customizeItemLip};
  // The maps are emptied before the built-in entries go in, since emplace would keep an old entry
  // with the same id.
  for (auto* items : maps) items->clear();
  // The nothing-worn entry of every part but Lip; a new design wears it.
  for (int part = 0; part < static_cast<int>(CustomizePart::Lip); ++part) {
    CustomizeItemData none;
    none.id = 0;
    none.part = static_cast<CustomizePart>(part);
    none.unlock = UnlockType::Free;
    none.price = 0;
    none.longTileNum = 0;
    // Lies below 0, so in ascending order this entry comes ahead of rows whose sort is 0 or more.
    none.sortOrder = -1;
    none.itemSprite = PictureAt(*pictures[part], 0);
    maps[part]->emplace(0, std::move(none));
  }
  ReadRows("CustomizeItemSheet", false, loadProblems, requiredTableProblems, [&](const nlohmann::json& row, size_t) {
    // Checked by hand before use because it indexes maps and pictures; a 5 would reach past the
    // end of both.
    const int part = Sheet::Int(row, "customizepart");
    if (part < 0 || part >= kCustomizePartCount)
      throw SheetRowError("customizepart " + std::to_string(part) + " is no part");
    CustomizeItemData item;
    item.id = Sheet::Int(row, "id");
    item.part = static_cast<CustomizePart>(part);
    item.unlock = Unlock(row);
    item.price = Sheet::Int(row, "price");
    item.longTileNum = Sheet::Int(row, "longtile");
    item.sortOrder = Sheet::Int(row, "sort");
    item.itemSprite = PictureAt(*pictures[part], item.id);
    // Four of the maps already hold id 0, so a table row with that id collides with the built-in
    // entry. The Lip map starts empty: its first row with id 0 is accepted and only a repeat is
    // refused.
    if (maps[part]->contains(item.id)) {
      throw SheetRowError(
          "id " + std::to_string(item.id) + " of part " + std::to_string(part) +
          (item.id == 0 && item.part != CustomizePart::Lip ? " is the built-in nothing-worn entry" : " is used twice"));
    }
    maps[part]->emplace(item.id, std::move(item));
  });
}

void GameDataManager::GetInstrument() {
  instrumentData.clear();
  const bool loaded =
      ReadRows("InstrumentSheet", true, loadProblems, requiredTableProblems, [&](const nlohmann::json& row, size_t) {
        InstrumentSheetData data;
        data.id = Sheet::Int(row, "id");
        data.name = Sheet::Text(row, "name");
        data.unlocktype = Unlock(row);
        data.price = Sheet::Int(row, "price");
        if (data.name.empty()) throw SheetRowError("field 'name' is empty");
        instrumentData.push_back(std::move(data));
      });
  // An unreadable table was already recorded as required by ReadRows, so only an empty result is
  // added here.
  if (loaded && instrumentData.empty()) RequiredProblem("InstrumentSheet", "no instrument");
}

void GameDataManager::GetCustomizeItemUpdateSheetData() {
  customizeItemUpdateSheetData.clear();
  ReadRows("CustomizeItemUpdateSheet", true, loadProblems, requiredTableProblems,
           [&](const nlohmann::json& row, size_t i) {
             CustomizeItemUpdateSheetData data;
             data.name = Sheet::Text(row, "name");
             data.updateversion = Sheet::Text(row, "updateversion");
             data.keytitle = Sheet::Text(row, "keytitle");
             data.keydesc = Sheet::Text(row, "keydesc");
             // Called only to report a malformed version. The number is dropped, and the row is
             // kept with its version as text.
             VersionNumber(data.updateversion, "CustomizeItemUpdateSheet", i);
             customizeItemUpdateSheetData.push_back(std::move(data));
           });
}

const std::map<int, CustomizeItemData>* GameDataManager::CustomizeItems(CustomizePart part) const {
  switch (part) {
    case CustomizePart::ClothBottom: return &customizeItemBottom;
    case CustomizePart::ClothTop: return &customizeItemTop;
    case CustomizePart::Hair: return &customizeItemHair;
    case CustomizePart::Eye: return &customizeItemEye;
    case CustomizePart::Lip: return &customizeItemLip;
  }
  // Reached only by a number cast to CustomizePart that names none of the parts; callers have to
  // test for null.
  return nullptr;
}

// Shares its name with the loader that takes no arguments, but only looks things up. The pointer
// aims into the part's map, so it is good until that loader runs again and clears the maps.
const CustomizeItemData* GameDataManager::GetCustomizeItemData(int id, CustomizePart part) const {
  const auto* items = CustomizeItems(part);
  if (!items) return nullptr;
  const auto it = items->find(id);
  return it == items->end() ? nullptr : &it->second;
}

// Packs part and id into one number because an id alone is ambiguous between parts: Hair item 7
// becomes 2 * 10000 + 7 = 20007. Ids have to stay within 0 to 9999, or the code would run into
// another part's range.
RewardInfo GameDataManager::ConvertCustomizeItemReward(const CustomizeItemData& itemData, int amount) {
  return {RewardType::TileCustomItem, amount, ItemCode(itemData.part, itemData.id)};
}

std::shared_ptr<const Song> GameDataManager::GetSong(const std::string& songName) {
  const std::string path = "JSON/" + songName;
  const auto text = engine::Resources::LoadText(path);
  if (!text) return nullptr;
  return SongParser::ParseSong(*text, path);
}

int GameDataManager::GetPresentBoxProbability(Difficulty difficulty, int tier, bool isPlayedTier) const {
  // Picks one of the row's four chances: tiers up to 2 use the first, 3 and 4 the second, 5 the
  // third, and 6 or more the fourth.
  const size_t band = tier > 5 ? 3 : tier == 5 ? 2 : tier >= 3 ? 1 : 0;
  const int type = isPlayedTier ? 1 : 0;
  for (const auto& row : presentBoxDropData) {
    // The first match wins. The loader does not refuse a second row for the same difficulty and
    // type, so table order decides between them.
    if (row.difficulty == difficulty && row.type == type) return row.dropprobability[band];
  }
  // Without a matching row the chance is 0 percent.
  return 0;
}

int GameDataManager::GetPVPRankRewardJewel(int rank) {
  switch (rank) {
    case 1: return 20;
    case 2: return 10;
    case 3: return 5;
    case 4: return 3;
    default: return 0;
  }
}

// Unlike GetPVPRankRewardJewel, this pays for ranks outside 1 to 4 as well: rank 5 gives 5 here
// and 0 there.
int GameDataManager::GetPVPRankAdRewardJewel(int rank) {
  switch (rank) {
    case 1: return 30;
    case 2: return 15;
    case 3: return 15;
    case 4: return 10;
    default: return 5;
  }
}

}  // namespace emberglen
