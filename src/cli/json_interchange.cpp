#include "cli/json_interchange.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/json_design_fields.h"

namespace kolvar {

namespace {

using json_fields::Json;
using json_fields::Member;

constexpr size_t kChunkBytes = size_t{64} << 10;
// The document 1, its "designs" list 2, a design 3, its "equipment" list (or "computed") 4, a
// row 5: no field of the format lies deeper.
constexpr size_t kMaxDepth = 5;

// The parser's own message, with every byte outside printable ASCII written as \xNN: it
// quotes what it last read, which may be any byte of the document.
std::string PrintableMessage(std::string_view text) {
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 32 && byte < 127)
      printable += c;
    else
      printable += "\\x" + json_fields::Hex(&byte, 1);
  }
  return printable;
}

/// The text of a document as the reader gives it, a chunk at a time. It counts the bytes
/// since the stretch begun last (a design, or what lies between two; to the chunk) and ends
/// the text early when one runs beyond kMaxJsonDesignBytes, so that no token or design can grow
/// without bound.
class ChunkedText {
 public:
  explicit ChunkedText(const JsonChunkReader& read) : read_(read), buffer_(kChunkBytes) {}
  /// The next chunk into [pos, end); false (pos null) at the end of the text.
  bool Next(const char*& pos, const char*& end) {
    pos = end = nullptr;
    if (finished_) return false;
    start_ += given_;
    given_ = 0;
    if (start_ - mark_ > kMaxJsonDesignBytes) {
      overran_ = finished_ = true;
      return false;
    }
    const size_t count = std::min(read_(buffer_.data(), buffer_.size()), buffer_.size());
    if (count == 0) {
      finished_ = true;
      return false;
    }
    given_ = count;
    pos = buffer_.data();
    end = pos + count;
    return true;
  }
  /// Begins a new stretch in the chunk given last.
  void Mark() { mark_ = start_; }
  bool Overran() const { return overran_; }

 private:
  const JsonChunkReader& read_;
  std::vector<char> buffer_;
  size_t start_ = 0;  // the offset in the text of the chunk given last
  size_t given_ = 0;  // its size
  size_t mark_ = 0;
  bool finished_ = false;
  bool overran_ = false;
};

/// The chunked text as the input iterator the parser reads; a default one is the end.
class ChunkIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  ChunkIterator() = default;
  explicit ChunkIterator(ChunkedText* text) : text_(text) { text_->Next(pos_, end_); }
  char operator*() const { return *pos_; }
  ChunkIterator& operator++() {
    if (++pos_ == end_) text_->Next(pos_, end_);
    return *this;
  }
  ChunkIterator operator++(int) {
    ChunkIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ChunkIterator& other) const { return pos_ == other.pos_; }
  bool operator!=(const ChunkIterator& other) const { return pos_ != other.pos_; }

 private:
  ChunkedText* text_ = nullptr;
  const char* pos_ = nullptr;  // null at the end
  const char* end_ = nullptr;
};

/// The parser's events for a document of designs: the document's own fields are checked as
/// they come, each design is built as a value of its own and handed on when it closes, and
/// nothing is nested deeper than the format goes. A method that returns false stops the parse
/// with error_ set.
class DesignsReader {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  DesignsReader(ChunkedText& text, const JsonDesignTaker& take) : text_(text), take_(take) {}

  /// Why the document is refused; "" when it was read whole.
  std::string Finish() {
    if (error_.empty() && !sawDesigns_) error_ = kTopMustBe;
    return error_;
  }

  bool null() { return Scalar(nullptr); }
  bool boolean(bool value) { return Scalar(value); }
  bool number_integer(number_integer_t value) { return Scalar(value); }
  bool number_unsigned(number_unsigned_t value) { return Scalar(value); }
  bool number_float(number_float_t value, const string_t&) { return Scalar(value); }
  bool string(string_t& value) { return Scalar(std::move(value)); }
  bool binary(binary_t&) { return Refuse(Path() + " is not a JSON value"); }
  bool start_object(std::size_t) { return Start(false); }
  bool start_array(std::size_t) { return Start(true); }
  bool end_object() { return End(); }
  bool end_array() { return End(); }

  bool key(string_t& key) {
    if (frames_.size() == 1) {
      if (key != "format" && key != "version" && key != "designs")
        return Refuse(Member("", key) + " is not a field of the document");
      if (key == "designs" && sawDesigns_) return Refuse("designs is given twice");
    }
    frames_.back().key = std::move(key);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    constexpr int kNumberOverflow = 406;
    if (text_.Overran()) {
      error_ = building_ ? DesignPath() + " is longer than 1 MB of text"
                         : "the document holds more than 1 MB of text outside its designs";
    } else if (e.id == kNumberOverflow) {
      error_ = Path() + " is a number too large to hold";
    } else {
      // "[json.exception.parse_error.101] parse error at line 2, column 15: syntax error ..."
      const std::string what = e.what();
      const size_t at = what.find(" at line ");
      const size_t colon = at == std::string::npos ? at : what.find(": ", at);
      error_ = colon == std::string::npos
                   ? "not valid JSON: " + PrintableMessage(what)
                   : "not valid JSON at " + what.substr(at + 4, colon - at - 4) + ": " +
                         PrintableMessage(what.substr(colon + 2));
    }
    return false;
  }

 private:
  static constexpr const char* kTopMustBe = "(top) must be an object with a \"designs\" list";

  struct Frame {
    bool array = false;
    size_t done = 0;  // elements of an array read so far
    std::string key;  // the member being read, in an object
  };

  bool Refuse(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // The path of the value being read now ("(top)" for the document itself).
  std::string Path() const {
    std::string path;
    for (const Frame& frame : frames_)
      path = frame.array ? path + "[" + std::to_string(frame.done) + "]" : Member(path, frame.key);
    return path.empty() ? "(top)" : path;
  }
  std::string DesignPath() const { return "designs[" + std::to_string(index_) + "]"; }

  bool InDesignsList() const { return frames_.size() == 2 && frames_[0].key == "designs"; }

  // One value read: counted in its list.
  void Counted() {
    if (!frames_.empty()) ++frames_.back().done;
  }
  // Where a value goes in its container: the member's key, or the element's place.
  const std::string& ParentKey() const { return frames_.back().key; }
  size_t ParentElement() const { return frames_.back().done; }

  // What a value at the document's own level must be.
  bool TopMember(const Json& value) {
    const std::string& key = frames_[0].key;
    if (key == "version" &&
        !(value.is_number_integer() && value >= 1 && value <= json_fields::kFormatVersion))
      return Refuse("version must be 1 or " + std::to_string(json_fields::kFormatVersion));
    if (key == "designs" && !value.is_array()) return Refuse("designs must be a list");
    return true;
  }

  bool Scalar(Json&& value) {
    if (frames_.empty()) return Refuse(kTopMustBe);
    if (!building_) {
      if (frames_.size() == 1 && !TopMember(value)) return false;
      if (InDesignsList()) {
        BeginDesign();
        builder_.Value(ParentKey(), ParentElement(), std::move(value));
        Counted();
        return EndDesign();
      }
      Counted();
      return true;
    }
    builder_.Value(ParentKey(), ParentElement(), std::move(value));
    Counted();
    return true;
  }

  bool Start(bool array) {
    if (frames_.empty() && array) return Refuse(kTopMustBe);
    if (frames_.size() >= kMaxDepth)
      return Refuse(Path() + " is nested deeper than any field of a design");
    if (frames_.size() == 1) {
      if (!TopMember(array ? Json::array() : Json::object())) return false;
      if (frames_[0].key == "designs") sawDesigns_ = true;
    }
    if (InDesignsList() && !building_) BeginDesign();
    if (building_) builder_.Open(ParentKey(), ParentElement(), array);
    frames_.push_back({array, 0, {}});
    return true;
  }

  bool End() {
    frames_.pop_back();
    Counted();
    if (!building_) return true;
    builder_.Close();
    return builder_.InDesign() || EndDesign();
  }

  void BeginDesign() {
    text_.Mark();
    building_ = true;
    builder_.Begin(index_);
  }

  bool EndDesign() {
    building_ = false;
    JsonDesign design;
    design.index = index_;
    design.path = DesignPath();
    builder_.Finish(design);
    ++index_;
    text_.Mark();
    return take_(std::move(design));
  }

  ChunkedText& text_;
  const JsonDesignTaker& take_;
  std::vector<Frame> frames_;
  bool sawDesigns_ = false;
  bool building_ = false;
  json_fields::DesignBuilder builder_;
  size_t index_ = 0;
  std::string error_;
};

}  // namespace

DesignsJsonWriter::DesignsJsonWriter(std::ostream& out, const DataTables& tables)
    : out_(out), tables_(tables) {
  // The document's head as Json::dump(2) writes it: its members in order, the list open.
  out_ << "{\n  \"format\": " << Json("kolvar-designs").dump()
       << ",\n  \"version\": " << Json(json_fields::kFormatVersion).dump() << ",\n  \"designs\": [";
}

namespace {

// An object of plain values on one line, as a person reads a row of page 2:
// {"row": 1, "id": 12, "item": "Medium Laser", "location": "RT", "amount": 1.0}
void WriteOneLine(std::ostream& out, const Json& object) {
  out << '{';
  const char* separator = "";
  for (const auto& [key, value] : object.items()) {
    out << separator << Json(key).dump() << ": " << value.dump();
    separator = ", ";
  }
  out << '}';
}

}  // namespace

void DesignsJsonWriter::Add(const NumberedRecord& record) {
  // One design as an element of the list, two levels in: a member a line, as dump(2) writes
  // them, but each equipment row on a line of its own (no JSON text holds a raw line end).
  const Json design = json_fields::DesignToJson(record, tables_);
  out_ << (written_ == 0 ? "\n    {" : ",\n    {");
  const char* separator = "\n";
  for (const auto& [key, value] : design.items()) {
    out_ << separator << "      " << Json(key).dump() << ": ";
    separator = ",\n";
    if (key == "equipment" && !value.empty()) {
      const char* rowSeparator = "[\n";
      for (const Json& row : value) {
        out_ << rowSeparator << "        ";
        WriteOneLine(out_, row);
        rowSeparator = ",\n";
      }
      out_ << "\n      ]";
      continue;
    }
    const std::string text = value.dump(2);
    size_t from = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
      out_.write(text.data() + from, static_cast<std::streamsize>(end + 1 - from));
      out_ << "      ";
      from = end + 1;
    }
    out_.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
  }
  out_ << "\n    }";
  ++written_;
}

void DesignsJsonWriter::End() { out_ << (written_ == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

std::string ExportDesignsJson(const std::vector<NumberedRecord>& records,
                              const DataTables& tables) {
  std::ostringstream text;
  DesignsJsonWriter writer(text, tables);
  for (const NumberedRecord& record : records) writer.Add(record);
  writer.End();
  return std::move(text).str();
}

std::string ReadDesignsJson(const JsonChunkReader& read, const JsonDesignTaker& take) {
  ChunkedText text(read);
  DesignsReader reader(text, take);
  Json::sax_parse(ChunkIterator(&text), ChunkIterator(), &reader, Json::input_format_t::json,
                  /*strict=*/true, /*ignore_comments=*/false);
  return reader.Finish();
}

ImportResult ImportDesignsJson(const std::string& text) {
  ImportResult result;
  size_t at = 0;
  const JsonChunkReader read = [&](char* buffer, size_t capacity) {
    const size_t count = std::min(capacity, text.size() - at);
    std::copy_n(text.data() + at, count, buffer);
    at += count;
    return count;
  };
  std::string designError;
  result.error = ReadDesignsJson(read, [&](JsonDesign&& design) {
    if (!design.error.empty()) {
      if (designError.empty()) designError = std::move(design.error);
    } else if (designError.empty()) {
      result.records.push_back(design.record);
    }
    return true;
  });
  if (result.error.empty()) result.error = std::move(designError);
  if (!result.error.empty()) result.records.clear();
  return result;
}

}  // namespace kolvar
