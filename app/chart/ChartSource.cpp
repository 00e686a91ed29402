/*
 * Turns score text into chart entries. Parse decodes the text and cuts it into lines without
 * comments, then sorts those lines into three header fields and a list of tokens. Once the header
 * is known to be complete, AddEntries takes the tokens in order and moves one shared row counter
 * forward, which gives each entry its time. Any problem throws through Fail, so a caller gets
 * either the whole score or an error.
 */
#include "app/chart/ChartSource.h"

#include <algorithm>
#include <optional>

#include "app/chart/SourceText.h"

namespace emberglen::app {
namespace {

constexpr std::string_view kMarkerName = "C-1";
const Decimal kRowSeconds = *Decimal::Parse("0.25");
const Decimal kOneRow = *Decimal::Parse("1");
const Decimal kHoldRows = *Decimal::Parse("2");

enum class TileKind { Single, Hold, Double, Wide };

std::string_view TileKey(TileKind kind) {
  switch (kind) {
    case TileKind::Single:
      return "E0";
    case TileKind::Hold:
      return "C0";
    case TileKind::Double:
      return "D0";
    case TileKind::Wide:
      return "F0";
  }
  // Reached only if kind holds a value outside the enum, since the switch returns for each
  // enumerator.
  return "E0";
}

struct Token {
  // A view into the text decoded in Parse, so a token must not outlive that string.
  std::u32string_view text;
  std::string where;  // "<source>:<line>"
};

struct HeaderField {
  std::u32string value;
  std::string where;
};

// Being noreturn, it lets callers dereference an optional straight after the check that calls
// Fail.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw ChartSourceError(where + ": " + problem);
}

std::string Quoted(std::u32string_view text) { return "'" + EncodeUtf8(text) + "'"; }

bool IsAsciiDigits(std::u32string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// Narrows each character to one byte, so callers first check that the text holds only digits or
// dots.
std::string Ascii(std::u32string_view text) { return std::string(text.begin(), text.end()); }

// "[A-G][#b]?[1-9]"
bool IsPitch(std::u32string_view text) {
  if (text.size() < 2 || text.size() > 3 || text[0] < U'A' || text[0] > U'G') return false;
  if (text.size() == 3 && text[1] != U'#' && text[1] != U'b') return false;
  return text.back() >= U'1' && text.back() <= U'9';
}

// The sample keys spell every pitch with sharps, so flats and E#/B# are written as their sharp
// equivalents; none when that leaves octaves 1-9 (B0 would read as a tile key).
std::optional<std::string> SharpSpelling(std::u32string_view pitch) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  static constexpr const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  // Indexes by letter without a range check, so the pitch must have passed IsPitch. The table
  // starts at A, which lies 9 semitones above the C that opens its octave.
  int semitone = kSemitones[pitch[0] - U'A'];
  if (pitch.size() == 3) semitone += pitch[1] == U'#' ? 1 : -1;
  int octave = static_cast<int>(pitch.back() - U'0');
  // Octaves change between B and C: Cb4 gives -1 and becomes B3, while B#4 gives 12 and becomes
  // C5.
  if (semitone < 0) {
    semitone += 12;
    --octave;
  } else if (semitone > 11) {
    semitone -= 12;
    ++octave;
  }
  // Only the wrapped spellings can get here out of range: Cb1 would be B0 and B#9 would be C10.
  if (octave < 1 || octave > 9) return std::nullopt;
  return kNames[semitone] + std::to_string(octave);
}

// A comment starts at a '#' that starts a word, so sharps such as F#4 stay notes.
std::u32string_view WithoutComment(std::u32string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == U'#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

Decimal ParseRows(std::u32string_view text, const std::string& where) {
  // Decimal drops leading zeros, so "0" and "000" both equal the default Decimal and are refused.
  const std::optional<Decimal> rows = IsAsciiDigits(text) ? Decimal::Parse(Ascii(text)) : std::nullopt;
  if (!rows || *rows == Decimal()) Fail(where, "height " + Quoted(text) + " is not a whole number of rows above 0");
  return *rows;
}

struct SourceNote {
  std::string pitch;
  Decimal offset;  // rows after the tile's start
};

// Cuts the text at each '+' and returns the notes in written order. "G4+B4@1" in a tile of 2 rows
// gives G4 at offset 0 and B4 at offset 1. An empty part, as in "C5+", is no pitch and fails.
std::vector<SourceNote> ParseNotes(std::u32string_view text, const Decimal& rows, const std::string& where) {
  std::vector<SourceNote> notes;
  size_t start = 0;
  for (;;) {
    const size_t plus = text.find(U'+', start);
    const std::u32string_view part = text.substr(start, plus == std::u32string_view::npos ? plus : plus - start);
    const size_t at = part.find(U'@');
    const std::u32string_view pitch = part.substr(0, at);
    std::optional<Decimal> offset = Decimal();
    if (at != std::u32string_view::npos) {
      const std::u32string_view offsetText = part.substr(at + 1);
      // Must come before Ascii, because narrowing could turn a character such as U+0131 into the
      // byte for '1'. An empty offset passes here, but Decimal::Parse then refuses it, as it does
      // "1." and ".5".
      const bool plain = std::all_of(offsetText.begin(), offsetText.end(),
                                     [](char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.'; });
      offset = plain ? Decimal::Parse(Ascii(offsetText)) : std::nullopt;
    }
    const std::optional<std::string> key = IsPitch(pitch) ? SharpSpelling(pitch) : std::nullopt;
    if (!offset || !key) Fail(where, Quoted(part) + " is not a note such as C5, F#4 or Bb3 (octave 1-9)");
    // An offset equal to the height would leave the note no duration. The check also guarantees
    // that AddEntries can subtract the offset from the rows, as Decimal has no negative values.
    if (*offset >= rows) {
      Fail(where, Quoted(part) + " starts at or after the end of its " + rows.Text() + "-row tile");
    }
    notes.push_back({*key, *offset});
    if (plus == std::u32string_view::npos) break;
    start = plus + 1;
  }
  return notes;
}

void CheckTempo(const HeaderField& field, std::string_view key) {
  const std::u32string_view value = field.value;
  const size_t comma = value.find(U',');
  const bool shaped = comma != std::u32string_view::npos && IsAsciiDigits(value.substr(0, comma)) &&
                      IsAsciiDigits(value.substr(comma + 1));
  // A bpm made only of zeros is refused, so "0,96" fails while "120,96" passes.
  if (!shaped || value.substr(0, comma).find_first_not_of(U'0') == std::u32string_view::npos) {
    Fail(field.where, "'" + std::string(key) + "' must be 'bpm,ppq' with bpm above 0");
  }
}

void AddEntries(std::vector<ChartEntry>& entries, const Token& token, Decimal& row) {
  const std::u32string_view text = token.text;
  if (text == U"*") {
    entries.push_back({std::string(kMarkerName), (row * kRowSeconds).Rounded(), kRowSeconds});
    // Returns without moving row, so a marker has the same time as the token after it.
    return;
  }
  TileKind kind = TileKind::Single;
  std::u32string_view body = text;
  if (text.starts_with(U"d:") || text.starts_with(U"w:")) {
    kind = text[0] == U'd' ? TileKind::Double : TileKind::Wide;
    body = text.substr(2);
  }
  const size_t tilde = body.find(U'~');
  // Without a '~' the position is npos, which makes head the whole body and leaves height empty,
  // for one row.
  const std::u32string_view head = body.substr(0, tilde);
  const std::u32string_view height = tilde == std::u32string_view::npos ? U"" : body.substr(tilde + 1);
  const Decimal rows = height.empty() ? kOneRow : ParseRows(height, token.where);
  if (head == U".") {
    if (kind != TileKind::Single) Fail(token.where, "a rest cannot be a pair or wide");
    // A rest adds no entry and shows only as the gap it leaves before the next tile.
    row = row + rows;
    return;
  }
  // Only a plain tile turns into a hold. Pairs and wide tiles keep their own key at any height,
  // which then shows only in the duration.
  if (kind == TileKind::Single && rows >= kHoldRows) kind = TileKind::Hold;
  const Decimal start = (row * kRowSeconds).Rounded();
  entries.push_back({std::string(TileKey(kind)), start, (rows * kRowSeconds).Rounded()});
  if (head != U"x") {
    std::vector<SourceNote> notes = ParseNotes(head, rows, token.where);
    // Offsets may be written in any order, but the entries go out by time. The stable sort keeps
    // notes with equal offsets in the order they were written.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const SourceNote& a, const SourceNote& b) { return a.offset < b.offset; });
    for (const SourceNote& note : notes) {
      // A late note sounds until the end of its tile, so its duration is the rows left after its
      // offset. Each step is rounded separately, so regrouping the arithmetic could change the
      // text of long offsets.
      entries.push_back({note.pitch, (start + (note.offset * kRowSeconds).Rounded()).Rounded(),
                         ((rows - note.offset).Rounded() * kRowSeconds).Rounded()});
    }
  }
  // The row position itself stays exact, so rounding never builds up from token to token.
  row = row + rows;
}

}  // namespace

ChartScore ChartSource::Parse(std::string_view text, std::string_view sourceName) {
  const std::string source(sourceName);
  const std::optional<std::u32string> decoded = DecodeUtf8(text);
  if (!decoded) Fail(source, "not UTF-8 text");

  std::optional<HeaderField> name;
  std::optional<HeaderField> slow;
  std::optional<HeaderField> fast;
  std::vector<Token> tokens;
  const std::vector<std::u32string_view> lines = SplitLines(*decoded);
  // Counts from 1 and includes blank and comment lines, so that error positions match the source.
  for (size_t number = 1; number <= lines.size(); ++number) {
    const std::u32string_view line = Strip(WithoutComment(lines[number - 1]));
    if (line.empty()) continue;
    const std::string where = source + ":" + std::to_string(number);
    bool isField = false;
    for (auto [key, field] : {std::pair{U"name:", &name}, {U"slow:", &slow}, {U"fast:", &fast}}) {
      // Each key is five characters long, which the substr(5) below relies on. A header line may
      // stand anywhere, and a repeated one replaces the earlier value.
      if (line.starts_with(key)) {
        *field = HeaderField{std::u32string(Strip(line.substr(5))), where};
        isField = true;
      }
    }
    if (isField) continue;
    for (const std::u32string_view word : SplitWords(line)) tokens.push_back({word, where});
  }
  // A missing field has no line to point at, so the error names only the source. A field with an
  // empty value counts as present.
  for (auto [key, field] : {std::pair{"name", &name}, {"slow", &slow}, {"fast", &fast}}) {
    if (!*field) Fail(source, "no '" + std::string(key) + ":' line");
  }
  CheckTempo(*slow, "slow");
  CheckTempo(*fast, "fast");

  ChartScore score;
  score.name = EncodeUtf8(name->value);
  score.slow = EncodeUtf8(slow->value);
  score.fast = EncodeUtf8(fast->value);
  // One counter runs through all the tokens, so line breaks in the source have no effect on
  // timing.
  Decimal row;
  for (const Token& token : tokens) AddEntries(score.entries, token, row);
  return score;
}

}  // namespace emberglen::app
