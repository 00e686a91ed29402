/*
 * Converts the player record to and from JSON text, one key per field. Write fills an
 * ordered_json, which keeps keys in insertion order. Read starts from a default UserData and lets
 * Field overwrite what the document holds, while the library calls the from_json functions here
 * for each song and tile design. A wrong shape at any depth throws a library exception, which Read
 * turns into an empty result, so a half-read record never gets out. The keys in the writing and
 * reading halves must match: a key that differs reads as missing and leaves the default.
 */
#include "data/UserDataJson.h"

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace emberglen {
namespace {

using Json = nlohmann::ordered_json;

// A missing key keeps the default already in `field`; a present key of the wrong kind throws.
template <typename T>
void Field(const Json& object, const char* key, T& field) {
  // For the song and design lists, get_to builds each element from its defaults and runs its
  // from_json, so a key missing inside one element is tolerated too.
  if (const auto it = object.find(key); it != object.end()) it->get_to(field);
}

// Counters are whole 32-bit numbers; a fraction or a number past int is a wrong shape rather than a
// value to round or wrap.
int Counter(const Json& value, const char* key) {
  constexpr long long kMin = std::numeric_limits<int>::min();
  constexpr long long kMax = std::numeric_limits<int>::max();
  bool fits = false;
  // Unsigned must be tested first, since is_number_integer is also true for unsigned values. Read
  // as long long, 18446744073709551615 would turn into -1 and pass; here it is compared unsigned
  // and refused.
  if (value.is_number_unsigned()) {
    fits = value.get<unsigned long long>() <= static_cast<unsigned long long>(kMax);
  } else if (value.is_number_integer()) {
    // Negative numbers from parsed text arrive here: -5 fits, -2147483649 does not. A number such
    // as 1.5 or 1e3 is stored as floating point, matches neither branch and leaves `fits` false.
    const long long number = value.get<long long>();
    fits = number >= kMin && number <= kMax;
  }
  // Uses the library's own exception type, with its code for a type mismatch, so that the catch in
  // Read handles it like any other wrong kind.
  if (!fits) throw nlohmann::json::type_error::create(302, std::string(key) + " is not a 32-bit whole number", &value);
  return value.get<int>();
}

// Takes int fields away from the general template, whose get_to would cut 1.5 down to 1 without
// complaint.
template <>
void Field(const Json& object, const char* key, int& field) {
  if (const auto it = object.find(key); it != object.end()) field = Counter(*it, key);
}

// Takes integer lists away from the general template so that each element passes through Counter.
template <>
void Field(const Json& object, const char* key, std::vector<int>& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  // Without this test the loop would also accept an object and read {"a": 1} as the list [1], or
  // take null as an empty list.
  if (!it->is_array()) throw nlohmann::json::type_error::create(302, std::string(key) + " is not a list", &*it);
  // Collected aside, so `field` changes only after every element has passed.
  std::vector<int> values;
  for (const Json& value : *it) values.push_back(Counter(value, key));
  field = std::move(values);
}

// find() on a json value that is not an object just reports the key as absent. Without this check
// a document such as [] would read as a record full of defaults instead of failing.
void Object(const Json& json) {
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &json);
}

}  // namespace

// The library finds these conversion functions by argument-dependent lookup, so they must stay in
// the namespace of the structs and outside the unnamed namespace above.
void to_json(Json& json, const SongUserData& song) {
  json = Json{{"isFavorite", song.isFavorite}, {"collectCount", song.collectCount}, {"isClear", song.isClear},
              {"bestTier", song.bestTier},     {"bestScore", song.bestScore},       {"playCount", song.playCount}};
}

void from_json(const Json& json, SongUserData& song) {
  Object(json);
  Field(json, "isFavorite", song.isFavorite);
  Field(json, "collectCount", song.collectCount);
  Field(json, "isClear", song.isClear);
  Field(json, "bestTier", song.bestTier);
  Field(json, "bestScore", song.bestScore);
  Field(json, "playCount", song.playCount);
}

void to_json(Json& json, const CustomizedTileData& tile) {
  const engine::Color& c = tile.bodyColor;
  // The library takes a braced list as an object when each inner pair starts with a string.
  json = Json{{"tileName", tile.tileName},
              {"bodyColor", Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}},
              {"clothBottom", tile.clothBottom},
              {"clothTop", tile.clothTop},
              {"hair", tile.hair},
              {"eye", tile.eye},
              {"lip", tile.lip}};
}

void from_json(const Json& json, CustomizedTileData& tile) {
  Object(json);
  Field(json, "tileName", tile.tileName);
  // The colour may be missing as a whole or in single channels, and what is missing keeps its
  // default. A bodyColor that is present but null fails the whole record.
  if (const auto color = json.find("bodyColor"); color != json.end()) {
    Object(*color);
    Field(*color, "r", tile.bodyColor.r);
    Field(*color, "g", tile.bodyColor.g);
    Field(*color, "b", tile.bodyColor.b);
    Field(*color, "a", tile.bodyColor.a);
  }
  Field(json, "clothBottom", tile.clothBottom);
  Field(json, "clothTop", tile.clothTop);
  Field(json, "hair", tile.hair);
  Field(json, "eye", tile.eye);
  Field(json, "lip", tile.lip);
}

// The order of these assignments is the order of the keys in the text. Keys are part of the stored
// format, odd spellings such as "intstallTime" included: after a rename, records already saved
// would lose that value.
std::string UserDataJson::Write(const UserData& u) {
  Json json;
  json["jewel"] = u.jewel;
  json["selectedTileNum"] = u.selectedTileNum;
  json["selectedInstrumentNum"] = u.selectedInstrumentNum;
  json["dailySpinCount"] = u.dailySpinCount;
  json["dailyAdCount"] = u.dailyAdCount;
  json["totalChangeInstrumentCount"] = u.totalChangeInstrumentCount;
  json["totalInterstitialAdCount"] = u.totalInterstitialAdCount;
  json["totalRewardAdCount"] = u.totalRewardAdCount;
  json["shareGameCount"] = u.shareGameCount;
  json["playBonusReceiveCount"] = u.playBonusReceiveCount;
  json["playBonusWatchAdCount"] = u.playBonusWatchAdCount;
  json["playBonusPoint"] = u.playBonusPoint;
  json["isAlreadyReview"] = u.isAlreadyReview;
  json["isViewNewSongs"] = u.isViewNewSongs;
  json["lastConnectVersion"] = u.lastConnectVersion;
  json["lastConnectTime"] = u.lastConnectTime;
  json["intstallTime"] = u.intstallTime;
  json["openCustomizeCount"] = u.openCustomizeCount;
  json["pvpPlayCount"] = u.pvpPlayCount;
  json["pvpTierScore"] = u.pvpTierScore;
  json["speedChallangePlayCount"] = u.speedChallangePlayCount;
  // Must be finite: JSON has no NaN or infinity, so dump() writes null for them, and Read refuses
  // null for a number.
  json["speedChallangeScore"] = u.speedChallangeScore;
  json["colletedCustomizeItem_ClothTop"] = u.colletedCustomizeItem_ClothTop;
  json["colletedCustomizeItem_ClothBottom"] = u.colletedCustomizeItem_ClothBottom;
  json["colletedCustomizeItem_Hair"] = u.colletedCustomizeItem_Hair;
  json["colletedCustomizeItem_Eye"] = u.colletedCustomizeItem_Eye;
  json["colletedCustomizeItem_Lip"] = u.colletedCustomizeItem_Lip;
  json["colletedTileItem"] = u.colletedTileItem;
  json["songUserData"] = u.songUserData;
  json["collectedInstrumentItem"] = u.collectedInstrumentItem;
  json["customizedTileData"] = u.customizedTileData;
  json["newCustomizeItemList"] = u.newCustomizeItemList;
  // Produces compact text on one line. Strings must be valid UTF-8, because dump() throws on
  // anything else and nothing here catches it.
  return json.dump();
}

// Checks the kinds of values but not their game ranges: a jewel count of -5 is read as it stands,
// and UserDataRanges::Clamp is what corrects it. The text {"jewel": 50} gives 50 and defaults
// elsewhere, while {"jewel": "50"} gives no record.
std::optional<UserData> UserDataJson::Read(const std::string& text) {
  try {
    const Json json = Json::parse(text);
    Object(json);
    // Local to the try block, so an exception from a later field drops the values already read.
    UserData u;
    Field(json, "jewel", u.jewel);
    Field(json, "selectedTileNum", u.selectedTileNum);
    Field(json, "selectedInstrumentNum", u.selectedInstrumentNum);
    Field(json, "dailySpinCount", u.dailySpinCount);
    Field(json, "dailyAdCount", u.dailyAdCount);
    Field(json, "totalChangeInstrumentCount", u.totalChangeInstrumentCount);
    Field(json, "totalInterstitialAdCount", u.totalInterstitialAdCount);
    Field(json, "totalRewardAdCount", u.totalRewardAdCount);
    Field(json, "shareGameCount", u.shareGameCount);
    Field(json, "playBonusReceiveCount", u.playBonusReceiveCount);
    Field(json, "playBonusWatchAdCount", u.playBonusWatchAdCount);
    Field(json, "playBonusPoint", u.playBonusPoint);
    Field(json, "isAlreadyReview", u.isAlreadyReview);
    Field(json, "isViewNewSongs", u.isViewNewSongs);
    Field(json, "lastConnectVersion", u.lastConnectVersion);
    Field(json, "lastConnectTime", u.lastConnectTime);
    Field(json, "intstallTime", u.intstallTime);
    Field(json, "openCustomizeCount", u.openCustomizeCount);
    Field(json, "pvpPlayCount", u.pvpPlayCount);
    Field(json, "pvpTierScore", u.pvpTierScore);
    Field(json, "speedChallangePlayCount", u.speedChallangePlayCount);
    Field(json, "speedChallangeScore", u.speedChallangeScore);
    Field(json, "colletedCustomizeItem_ClothTop", u.colletedCustomizeItem_ClothTop);
    Field(json, "colletedCustomizeItem_ClothBottom", u.colletedCustomizeItem_ClothBottom);
    Field(json, "colletedCustomizeItem_Hair", u.colletedCustomizeItem_Hair);
    Field(json, "colletedCustomizeItem_Eye", u.colletedCustomizeItem_Eye);
    Field(json, "colletedCustomizeItem_Lip", u.colletedCustomizeItem_Lip);
    Field(json, "colletedTileItem", u.colletedTileItem);
    Field(json, "songUserData", u.songUserData);
    Field(json, "collectedInstrumentItem", u.collectedInstrumentItem);
    Field(json, "customizedTileData", u.customizedTileData);
    Field(json, "newCustomizeItemList", u.newCustomizeItemList);
    return u;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace emberglen
