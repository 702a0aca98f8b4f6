/*
 * Turns the text of the engine and equipment tables into lookup structures, and describes doubtful
 * input through an optional callback instead of refusing the file. A load reads the whole file and
 * hands its text to a parser, which walks it line by line and converts the fields with small
 * readers that give 0 for what they cannot read. Engine lines are stored by line number, equipment
 * lines in one of two lists chosen by tech base. EquipmentList::Add keeps an index from id to
 * position in step with the items, and the lookups by id depend on it.
 */
#include "model/tables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/file_io.h"
#include "base/text_format.h"

namespace kolvar {

// ---------------------------------------------------------------- equipment lists

EquipmentList::EquipmentList() {
  // The separator keeps id 0, so it takes position 1 and starts the index at firstId_ 0; a lookup
  // of id 0 finds it.
  EquipmentItem separator;
  separator.name = "----";
  separator.shortName = "----";
  separator.kind = static_cast<uint8_t>(EquipmentKind::Separator);
  Add(std::move(separator));
}

void EquipmentList::Add(EquipmentItem item) {
  const int id = item.id;
  item.slotName = item.name;
  item.rowKind = item.Kind() == EquipmentKind::Separator ? EquipmentKind::General : item.Kind();
  item.rowHeat = static_cast<uint8_t>(CellNumber(item.heat));
  items_.push_back(std::move(item));
  if (positions_.empty()) {
    positions_.assign(1, 0);
    firstId_ = id;
  }
  const int size = static_cast<int>(positions_.size());
  const int lastId = firstId_ + size - 1;
  if (id < firstId_ || id > lastId) {
    // Grow the range to take the id, by at least its size, so that ids met in any order cost
    // amortised constant time; the range stays within the 16-bit ids.
    const int grow = std::max(size, 16);
    // From the range 0..0, id 5 gives grow 16 and high max(5, 16) = 16; id 40 then gives grow 17
    // and high max(40, 33) = 40. The 16-bit limits cannot cut off the id itself, since it is
    // 16-bit too.
    const int low = id < firstId_ ? std::max(INT16_MIN, std::min(id, firstId_ - grow)) : firstId_;
    const int high = id > lastId ? std::min(INT16_MAX, std::max(id, lastId + grow)) : lastId;
    std::vector<int32_t> wider(static_cast<size_t>(high - low + 1), 0);
    // The old slots move up by as much as the range grew downwards, so each position stays under
    // its id; the new slots hold 0.
    std::copy(positions_.begin(), positions_.end(), wider.begin() + (firstId_ - low));
    positions_ = std::move(wider);
    firstId_ = low;
  }
  // Taken only after the range may have been replaced, because a reference into the old vector
  // would dangle.
  int32_t& position = positions_[static_cast<size_t>(id - firstId_)];
  if (position == 0) position = Count();  // the first entry of an id wins
}

// Scans in list order, so the earliest match wins; the separator at position 1 takes part as well.
int EquipmentList::FindByName(std::string_view text) const {
  const std::string wanted = UpperCase(text);
  for (int i = 0; i < Count(); ++i)
    if (BeginsWithInUpperCase(items_[i].name, wanted)) return i + 1;
  return 0;
}

// The division drops the remainder: 10 to 14 give entry 0 and 450 gives the last, 88. A rating of
// 5 gives -1 and so nullptr.
const EngineEntry* EngineTable::ForRating(int rating) const {
  const int index = rating / 5 - 2;
  return index >= 0 && index < kEngineTableSize ? &entries[index] : nullptr;
}

// ---------------------------------------------------------------- field readers

std::string_view NextField(std::string_view& line) {
  // "A;;B" gives "A", an empty field and "B". The last field empties the line, and further calls
  // then return empty fields, which is how a short line gets its missing values.
  const size_t semicolon = line.find(';');
  if (semicolon == std::string_view::npos) {
    const std::string_view field = line;
    line = {};
    return field;
  }
  const std::string_view field = line.substr(0, semicolon);
  line.remove_prefix(semicolon + 1);
  return field;
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void Report(bool* ok, bool value) {
  if (ok) *ok = value;
}

}  // namespace

// The result is marked as failed at the start, so each early return of 0 leaves ok false, also for
// empty text. Callers that accept an empty field must test for it themselves.
int64_t ParseWhole(std::string_view text, bool* ok) {
  text = TrimBlanks(text);
  Report(ok, false);
  if (text.empty()) return 0;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return 0;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return 0;
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps the 64-bit value from overflowing on long digit strings. 2147483648
    // still passes because the sign is applied later: with a minus it is the lowest 32-bit number,
    // without one the range check below refuses it.
    if (value > INT32_MAX + int64_t{1}) return 0;  // beyond a 32-bit whole number
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  Report(ok, true);
  return value;
}

// The two marks are compared untrimmed and in exact case, so " *" is read as a number and fails.
// Numbers keep their low 8 bits: 300 becomes 44.
uint8_t ParseCell(std::string_view text, bool* ok) {
  Report(ok, true);
  if (text == "*") return kCellStar;
  if (text == "z") return kCellZero;
  return static_cast<uint8_t>(ParseWhole(text, ok) & 0xFF);
}

double ParseDecimal(std::string_view raw, bool* ok) {
  const std::string_view trimmed = TrimBlanks(raw);
  // Unlike in ParseWhole, empty text counts as a successful 0.
  Report(ok, trimmed.empty());
  if (trimmed.empty()) return 0.0;
  // A "0" goes before a point that stands first or right after a leading "-"; a point at the
  // very end is dropped.
  std::string text(trimmed);
  // ".5" becomes "0.5" and "-.5" becomes "-0.5". "+.5" is not mended and fails below for want of a
  // digit before the point.
  if (text[0] == '.')
    text.insert(text.begin(), '0');
  else if (text.size() > 1 && text[0] == '-' && text[1] == '.')
    text.insert(text.begin() + 1, '0');
  // "5." becomes "5"; a lone "." has become "0." above and so reads as a valid 0.
  if (text.back() == '.') text.pop_back();
  if (text.empty()) return 0.0;
  // A signed decimal: digits, optionally a point and digits, optionally an exponent.
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t digitsStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == digitsStart) return 0.0;
  if (i < text.size() && text[i] == '.') {
    const size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == fractionStart) return 0.0;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == exponentStart) return 0.0;
  }
  // The whole text must fit the pattern before strtod sees it, since strtod alone would also take
  // hexadecimal, "inf" and "nan", and would stop quietly at trailing text.
  if (i != text.size()) return 0.0;
  const double value = std::strtod(text.c_str(), nullptr);
  if (!(value > -1e30 && value < 1e30)) return 0.0;  // no infinities into the tables
  Report(ok, true);
  return value;
}

// ---------------------------------------------------------------- text files

namespace {

// A Ctrl-Z ends the text, as it does in DOS text files.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  if (const size_t eof = text.find('\x1A'); eof != std::string_view::npos)
    text = text.substr(0, eof);
  ForEachTextLine(text, visit);
}

void Note(const TableNotes& notes, int line, std::string text) {
  // Calling an empty std::function throws, so this test is what lets callers leave the callback
  // out.
  if (notes) notes(TableNote{line, std::move(text)});
}

std::string Cut(std::string_view text, size_t length) {
  return std::string(text.substr(0, std::min(text.size(), length)));
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// No single item or engine can weigh more than the heaviest design the editor builds (100
// tons); a weight above it is a slip of the pen (a missing point, a stray exponent), not data.
constexpr double kHeaviestWeight = 100.0;

constexpr int kFirstRating = 10;
constexpr int kLastUsedRating = 400;  // the highest rating a design can reach
// (400 - 10) / 5 + 1 = 79 lines; the table itself has room for 89, up to rating 450.
constexpr int kUsedEngineLines = (kLastUsedRating - kFirstRating) / 5 + 1;

int RatingOfLine(int number) { return kFirstRating + 5 * (number - 1); }

// Whether a row of an item of this kind weighs what the item's weight field gives.
bool WeighsItsWeightField(EquipmentKind kind) {
  // Serves only to decide whether a weight of 0 deserves a note; for the kinds not listed it
  // passes without one.
  switch (kind) {
    case EquipmentKind::General:
    case EquipmentKind::FrontMounted:
    case EquipmentKind::Splittable:
    case EquipmentKind::SplittableDualDamage:
    case EquipmentKind::HeadAndCenter:
    case EquipmentKind::Case:
    case EquipmentKind::BigGun:
    case EquipmentKind::SplittableBigGun:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The line number alone decides the rating. The text before the first blank is not compared with
// it, so an inserted or deleted line shifts the engines after it.
EngineTable ParseEngineTable(std::string_view text, const TableNotes& notes) {
  EngineTable table;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (number > kEngineTableSize) {
      Note(notes, number,
           "beyond the " + std::to_string(kEngineTableSize) +
               " engine ratings the table holds; ignored");
      return;
    }
    // Everything up to and including the first blank is skipped (the whole line when it has
    // none); the name runs to the next blank, the weight is everything after it.
    std::string_view rest = line;
    if (const size_t blank = rest.find(' '); blank != std::string_view::npos)
      rest.remove_prefix(blank + 1);
    // "10 Abc 0.5" gives the name "Abc" and the weight "0.5". When no blank is left, the name
    // stays empty and the remainder is taken as the weight.
    std::string_view name, weight = rest;
    if (const size_t blank = rest.find(' '); blank != std::string_view::npos) {
      name = rest.substr(0, blank);
      weight = rest.substr(blank + 1);
    }
    EngineEntry& entry = table.entries[number - 1];
    entry.name = Cut(name, 20);
    bool ok = false;
    entry.weight = ParseDecimal(weight, &ok);
    const std::string rating = "rating " + std::to_string(RatingOfLine(number));
    // The empty case must come first, because ParseDecimal accepts empty text and it would
    // otherwise be noted as a written 0. The notes change nothing: a negative or too heavy weight
    // stays in the table.
    if (weight.empty())
      Note(notes, number, "no engine weight; " + rating + " weighs 0");
    else if (!ok)
      Note(notes, number, "engine weight " + Quoted(weight) + " is not a number; read as 0");
    else if (entry.weight < 0)
      Note(notes, number, "engine weight " + Quoted(weight) + " of " + rating + " is negative");
    else if (entry.weight == 0)
      Note(
          notes, number,
          "engine weight " + Quoted(weight) + " of " + rating + " is 0; the engine weighs nothing");
    else if (entry.weight > kHeaviestWeight)
      Note(notes, number,
           "engine weight " + Quoted(weight) + " of " + rating +
               " is above 100 tons, more than a whole design weighs");
    // Lines beyond the table have returned above, so this never exceeds kEngineTableSize.
    table.linesRead = number;
  });
  // With 50 lines read, the note says that the table ends at rating 255 and that 260 to 400 have
  // no engine.
  if (table.linesRead == 0)
    Note(notes, 0, "holds no engine line; every engine weighs 0");
  else if (table.linesRead < kUsedEngineLines)
    Note(notes, table.linesRead,
         "the table ends at rating " + std::to_string(RatingOfLine(table.linesRead)) +
             "; ratings " + std::to_string(RatingOfLine(table.linesRead + 1)) + " to " +
             std::to_string(kLastUsedRating) + " have no engine and weigh 0");
  return table;
}

// Each NextField call uses up one field, so the order of the reads below is the column order of
// the file; moving one shifts the fields after it.
EquipmentLists ParseEquipmentTable(std::string_view text, const TableNotes& notes) {
  EquipmentLists lists;
  ForEachLine(text, [&](int number, std::string_view line) {
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    EquipmentItem item;
    item.sourceLine = number;
    {
      // Fields are counted as semicolons plus one, so a semicolon after the sixteenth field
      // already counts as a seventeenth.
      const auto count = static_cast<int>(std::count(line.begin(), line.end(), ';')) + 1;
      if (count < 16)
        Note(notes, number,
             "has " + std::to_string(count) + " of the 16 fields; the rest read as empty");
      else if (count > 16)
        Note(notes, number,
             "has " + std::to_string(count) + " fields; those after the sixteenth are ignored");
    }
    auto whole = [&](std::string_view field, const char* what) {
      bool ok = false;
      const int64_t value = ParseWhole(field, &ok);
      // ParseWhole also reports failure for an empty field, which is allowed here and reads as 0
      // without a note.
      if (!ok && !field.empty())
        Note(notes, number,
             std::string(what) + " " + Quoted(field) + " is not a whole number; read as 0");
      return value;
    };
    auto cell = [&](std::string_view field, const char* what) {
      bool ok = false;
      const uint8_t value = ParseCell(field, &ok);
      if (!ok && !field.empty())
        Note(notes, number,
             std::string(what) + " " + Quoted(field) + " is not a cell value; read as 0");
      return value;
    };
    std::string_view rest = line;
    const int64_t id = whole(NextField(rest), "id");
    // Keeps the low 16 bits: 70000 becomes 4464. The wide value is kept for the comparison that
    // notes the change.
    item.id = static_cast<int16_t>(id & 0xFFFF);
    if (id != item.id)
      Note(notes, number,
           "id " + std::to_string(id) + " lies outside -32768..32767; read as " +
               std::to_string(item.id));
    const int64_t techBase = whole(NextField(rest), "tech base");
    item.name = Cut(NextField(rest), 20);
    item.heat = cell(NextField(rest), "heat");
    item.damage = cell(NextField(rest), "damage");
    item.minRange = cell(NextField(rest), "minimum range");
    item.shortRange = cell(NextField(rest), "short range");
    item.mediumRange = cell(NextField(rest), "medium range");
    item.longRange = cell(NextField(rest), "long range");
    const std::string_view weight = NextField(rest);
    bool weightRead = false;
    item.weight = ParseDecimal(weight, &weightRead);
    if (!weightRead && !weight.empty())
      Note(notes, number, "weight " + Quoted(weight) + " is not a number; read as 0");
    item.slots = static_cast<uint8_t>(whole(NextField(rest), "slots") & 0xFF);
    item.shots = cell(NextField(rest), "shots");
    {
      const std::string_view field = NextField(rest);
      // A "?" leaves the cost at 0, and only levelThree tells it from a cost given as 0.
      if (field == "?")
        item.levelThree = 1;
      else
        item.cost = static_cast<int32_t>(whole(field, "cost"));
    }
    item.combatValue = static_cast<int16_t>(whole(NextField(rest), "combat value") & 0xFFFF);
    const int64_t kind = whole(NextField(rest), "kind");
    item.kind = static_cast<uint8_t>(kind & 0xFF);
    const std::string_view shortName = NextField(rest);
    // The name has been read by now, so an empty short name can fall back to its first ten
    // characters.
    item.shortName = shortName.empty() ? Cut(item.name, 10) : Cut(shortName, 10);

    // Kinds 0 and 10 are accepted as General; another byte that maps to General was not
    // recognised.
    if (KindFromByte(item.kind) == EquipmentKind::General && item.kind != 0 && item.kind != 10)
      Note(notes, number,
           "kind " + std::to_string(kind) + " is not a known kind; treated as general");
    if (item.weight < 0)
      Note(notes, number, "weight " + Quoted(weight) + " is negative");
    else if (item.weight == 0 && WeighsItsWeightField(item.Kind()))
      Note(notes, number,
           "no weight for an item of kind " + std::to_string(item.kind) +
               ", whose rows weigh what this field gives; they would weigh nothing");
    else if (item.weight > kHeaviestWeight)
      Note(notes, number,
           "weight " + Quoted(weight) + " is above 100 tons, more than a whole design weighs");
    // techBase is the index into the two lists, so other values must leave before it is used. The
    // notes on the line's fields have been given by then.
    if (techBase != 0 && techBase != 1) {
      Note(notes, number,
           "tech base " + std::to_string(techBase) + " is neither 0 nor 1; entry not stored");
      return;
    }
    item.techBase = static_cast<uint8_t>(techBase);
    EquipmentList& list = lists.lists[techBase];
    if (item.id <= 0)
      Note(notes, number,
           "id " + std::to_string(item.id) +
               " is not above 0, which marks an empty row; the entry can never be used");
    else if (const EquipmentItem* first = list.Find(item.id))
      Note(notes, number,
           "id " + std::to_string(item.id) + " is used before, at line " +
               std::to_string(first->sourceLine) + "; lookups take the first");
    list.Add(std::move(item));
  });
  if (lists.HoldsNoItems())
    Note(notes, 0, "holds no equipment entry; every equipment row of a design would be dropped");
  return lists;
}

// ---------------------------------------------------------------- files

namespace {

// On failure the text is left untouched, and the reason is written only if the caller passed a
// place for it.
TableStatus ReadText(const std::string& path, std::string& text, std::string* whyNot) {
  auto content = ReadWholeFile(path, kMaxTableFileBytes);
  if (!content) {
    if (whyNot != nullptr) *whyNot = content.Error().reason;
    return TableStatus::Missing;
  }
  text = std::move(*content);
  return TableStatus::Loaded;
}

}  // namespace

TableStatus LoadEngineTable(const std::string& path, EngineTable& table, const TableNotes& notes,
                            std::string* whyNot) {
  std::string text;
  const TableStatus status = ReadText(path, text, whyNot);
  // A failed read replaces the table with an empty one, so nothing from an earlier load remains.
  table = status == TableStatus::Loaded ? ParseEngineTable(text, notes) : EngineTable{};
  return status;
}

TableStatus LoadEquipmentTable(const std::string& path, EquipmentLists& lists,
                               const TableNotes& notes, std::string* whyNot) {
  std::string text;
  const TableStatus status = ReadText(path, text, whyNot);
  // The empty lists still hold their separators, because the EquipmentList constructor adds them.
  lists = status == TableStatus::Loaded ? ParseEquipmentTable(text, notes) : EquipmentLists{};
  return status;
}

}  // namespace kolvar
