#include "platform/xls/sharedstringtable.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/xls/compoundfile.h"

namespace xls {

namespace {

enum Record : uint16_t {
    Bof = 0x0809,
    Eof = 0x000A,
    BoundSheet = 0x0085,
    CodePage = 0x0042,
    Sst = 0x00FC,
    Continue = 0x003C,
    Label = 0x0204,
    RichLabel = 0x00D6,  // RSTRING: a LABEL's text, then its formatting runs
    LabelSst = 0x00FD,
};

constexpr uint16_t kBiff8 = 0x0600;
constexpr uint16_t kBiff5 = 0x0500;
constexpr uint16_t kWorkbookGlobals = 0x0005;
constexpr size_t kMaxRecordData = 8224;
// A text's header: its length and its flags byte.
constexpr size_t kTextHeader = 3;
// A LABEL's (or RSTRING's) cell: row, column and format, before its text.
constexpr size_t kLabelCell = 6;
constexpr uint8_t kHighBytes = 0x01;
constexpr uint8_t kPhonetic = 0x04;
constexpr uint8_t kRichText = 0x08;

void setLe32(std::string* out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*out)[at + i] = char(uint8_t(v >> (8 * i)));
}

struct RecordAt {
    uint16_t type = 0;
    size_t at = 0;  // of its header
    std::string_view data;
    size_t end() const { return at + 4 + data.size(); }
};

bool recordAt(std::string_view stream, size_t at, RecordAt* record) {
    if (at + 4 > stream.size()) return false;
    const size_t size = le16(stream, at + 2);
    if (at + 4 + size > stream.size()) return false;
    *record = {le16(stream, at), at, stream.substr(at + 4, size)};
    return true;
}

// Where the globals keep the table and the sheet offsets. Without a table,
// its place is an empty range before the globals' EOF.
struct Globals {
    std::vector<size_t> sheetOffsetFields;
    size_t tableBegin = 0;
    size_t tableEnd = 0;
    std::vector<std::string_view> tableRecords;  // the SST's data, then each CONTINUE's
    size_t end = 0;                              // after the globals' EOF
};

// False when the stream does not begin with workbook globals of `version`.
bool findGlobals(std::string_view stream, uint16_t version, Globals* globals) {
    RecordAt record;
    if (!recordAt(stream, 0, &record) || record.type != Bof || record.data.size() < 4 ||
        le16(record.data, 0) != version || le16(record.data, 2) != kWorkbookGlobals)
        return false;
    size_t at = record.end();
    for (; recordAt(stream, at, &record) && record.type != Eof; at = record.end()) {
        if (record.type == BoundSheet && record.data.size() >= 4)
            globals->sheetOffsetFields.push_back(record.at + 4);
        if (record.type != Sst || !globals->tableRecords.empty()) continue;
        globals->tableBegin = record.at;
        globals->tableRecords.push_back(record.data);
        RecordAt next;
        while (recordAt(stream, record.end(), &next) && next.type == Continue) {
            globals->tableRecords.push_back(next.data);
            record = next;
        }
        globals->tableEnd = record.end();
    }
    if (globals->tableRecords.empty()) globals->tableBegin = globals->tableEnd = at;
    globals->end = recordAt(stream, at, &record) ? record.end() : stream.size();
    return true;
}

// The table's bytes across its records. Characters that go on in the next
// record start it with their flags byte again; anything else just goes on.
class TableReader {
  public:
    explicit TableReader(const std::vector<std::string_view>& records) : m_records(records) {}

    bool atEnd() const {
        return m_record + 1 == m_records.size() && m_at == m_records[m_record].size();
    }

    // Before a text's header, which never splits: the next record when this
    // one is used up.
    bool startText() { return m_at < current().size() || nextRecord(); }

    bool bytes(size_t count, std::string* out = nullptr) {
        while (count > 0) {
            if (m_at == current().size() && !nextRecord()) return false;
            const size_t n = std::min(count, current().size() - m_at);
            if (out) out->append(current().substr(m_at, n));
            m_at += n;
            count -= n;
        }
        return true;
    }

    bool u8(uint8_t* value) {
        std::string b;
        if (!bytes(1, &b)) return false;
        *value = uint8_t(b[0]);
        return true;
    }
    bool u16(uint16_t* value) {
        std::string b;
        if (!bytes(2, &b)) return false;
        *value = le16(b, 0);
        return true;
    }
    bool u32(uint32_t* value) {
        std::string b;
        if (!bytes(4, &b)) return false;
        *value = le32(b, 0);
        return true;
    }

    // Up to `count` characters into `text`; false when the table ends first.
    bool characters(size_t count, bool highBytes, std::u16string* text) {
        while (text->size() < count) {
            if (m_at == current().size()) {
                uint8_t flags = 0;
                if (!nextRecord() || !u8(&flags)) return false;
                highBytes = flags & kHighBytes;
            }
            const size_t width = highBytes ? 2 : 1;
            if (current().size() - m_at < width) return false;
            text->push_back(highBytes ? char16_t(le16(current(), m_at))
                                      : char16_t(uint8_t(current()[m_at])));
            m_at += width;
        }
        return true;
    }

  private:
    std::string_view current() const { return m_records[m_record]; }
    bool nextRecord() {
        if (m_record + 1 >= m_records.size()) return false;
        ++m_record;
        m_at = 0;
        return true;
    }

    const std::vector<std::string_view>& m_records;
    size_t m_record = 0;
    size_t m_at = 0;
};

void appendUtf8(std::string* out, char32_t c) {
    if (c < 0x80) {
        *out += char(c);
    } else if (c < 0x800) {
        *out += char(0xC0 | (c >> 6));
        *out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += char(0xE0 | (c >> 12));
        *out += char(0x80 | ((c >> 6) & 0x3F));
        *out += char(0x80 | (c & 0x3F));
    } else {
        *out += char(0xF0 | (c >> 18));
        *out += char(0x80 | ((c >> 12) & 0x3F));
        *out += char(0x80 | ((c >> 6) & 0x3F));
        *out += char(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// A surrogate without its partner becomes U+FFFD.
std::string utf8Of(const std::u16string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(&out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else {
            appendUtf8(&out, isHighSurrogate(c) || isLowSurrogate(c) ? 0xFFFD : c);
        }
    }
    return out;
}

// One text: its header, characters, formatting runs and phonetic data. False
// when the table ends within it; `text` then holds what was read.
bool readText(TableReader& table, SharedString* text) {
    uint16_t length = 0;
    uint8_t flags = 0;
    uint16_t runs = 0;
    uint32_t phonetic = 0;
    if (!table.startText() || !table.u16(&length) || !table.u8(&flags) ||
        ((flags & kRichText) && !table.u16(&runs)) ||
        ((flags & kPhonetic) && !table.u32(&phonetic)))
        return false;
    std::u16string characters;
    const bool read = table.characters(length, flags & kHighBytes, &characters);
    text->utf8 = utf8Of(characters);
    return read && table.bytes(4 * size_t(runs)) && table.bytes(phonetic);
}

// More texts than the table's bytes could hold, each at least its header.
bool declaresTooMany(const std::vector<std::string_view>& records) {
    if (records.empty() || records.front().size() < 8) return false;
    size_t bytes = 0;
    for (std::string_view record : records) bytes += record.size();
    return le32(records.front(), 4) > (bytes - 8) / kTextHeader;
}

// The texts the table declares, each whole only when the whole table adds up.
std::vector<SharedString> readTable(const std::vector<std::string_view>& records,
                                    size_t maxStrings) {
    std::vector<SharedString> strings;
    if (records.empty()) return strings;
    TableReader table(records);
    uint32_t total = 0, unique = 0;
    if (!table.u32(&total) || !table.u32(&unique)) return strings;
    bool whole = true;
    for (uint32_t i = 0; i < unique && whole; ++i) {
        strings.emplace_back();
        whole = readText(table, &strings.back());
    }
    whole = whole && table.atEnd();
    for (SharedString& text : strings) text.whole = whole;
    strings.resize(std::max(strings.size(), std::min<size_t>(unique, maxStrings)));
    return strings;
}

// A LABEL or RSTRING cell of a sheet and where its record lies.
struct LabelCell {
    size_t begin = 0;
    size_t end = 0;
    std::string_view cell;  // row, column and format
    SharedString text;
};

// A LABEL's text is whole when it fills the rest of its record exactly; an
// RSTRING's, when its formatting runs (a count, then four bytes each, which
// only change the look) fill the rest after it.
SharedString labelText(const RecordAt& label) {
    const std::vector<std::string_view> record{label.data.substr(kLabelCell)};
    TableReader reader(record);
    SharedString text;
    bool read = readText(reader, &text);
    uint16_t runs = 0;
    if (label.type == RichLabel) read = read && reader.u16(&runs) && reader.bytes(4 * size_t(runs));
    text.whole = read && reader.atEnd();
    return text;
}

// The LABEL and RSTRING cells of the sheets, which follow the globals. False
// when one is too short to name its cell.
bool findLabels(std::string_view stream, size_t from, std::vector<LabelCell>* labels) {
    RecordAt record;
    for (size_t at = from; recordAt(stream, at, &record); at = record.end()) {
        if (record.type != Label && record.type != RichLabel) continue;
        if (record.data.size() < kLabelCell) return false;
        labels->push_back(
            {record.at, record.end(), record.data.substr(0, kLabelCell), labelText(record)});
    }
    return true;
}

// The shared-string cell that stands for a LABEL cell.
std::string labelSstRecord(const LabelCell& label, size_t index) {
    std::string out;
    putLe16(&out, LabelSst);
    putLe16(&out, uint16_t(kLabelCell + 4));
    out += label.cell;
    putLe32(&out, uint32_t(index));
    return out;
}

// A table of `count` texts, text i being i in digits (one byte a character).
std::string placeholderTable(uint32_t total, size_t count) {
    std::string records, data;
    putLe32(&data, total);
    putLe32(&data, uint32_t(count));
    uint16_t type = Sst;
    const auto flush = [&] {
        putLe16(&records, type);
        putLe16(&records, uint16_t(data.size()));
        records += data;
        data.clear();
        type = Continue;
    };
    for (size_t i = 0; i < count; ++i) {
        const std::string digits = std::to_string(i);
        if (data.size() + 3 + digits.size() > kMaxRecordData) flush();
        putLe16(&data, uint16_t(digits.size()));
        data += '\0';
        data += digits;
    }
    flush();
    return records;
}

// Bytes [begin, end) of the stream replaced by `bytes`.
struct Edit {
    size_t begin = 0;
    size_t end = 0;
    std::string bytes;
};

// Applies `edits`, which are in stream order and do not overlap, and moves
// the sheet offsets along.
std::string edited(const std::string& stream, const std::vector<Edit>& edits,
                   const std::vector<size_t>& sheetOffsetFields) {
    const auto moved = [&](size_t at) {
        size_t to = at;
        for (const Edit& edit : edits)
            if (edit.end <= at) to = to - (edit.end - edit.begin) + edit.bytes.size();
        return to;
    };
    std::string out;
    size_t copied = 0;
    for (const Edit& edit : edits) {
        out.append(stream, copied, edit.begin - copied);
        out += edit.bytes;
        copied = edit.end;
    }
    out.append(stream, copied);
    for (size_t field : sheetOffsetFields) {
        const size_t at = moved(field);
        setLe32(&out, at, uint32_t(moved(le32(out, at))));
    }
    return out;
}

// Texts in an Excel 5.0/95 workbook's code page (its CODEPAGE record) made
// UTF-8, through iconv with the names FreeXL gives the code pages.
class CodePageText {
  public:
    CodePageText() = default;
    ~CodePageText() { close(); }
    CodePageText(const CodePageText&) = delete;
    CodePageText& operator=(const CodePageText&) = delete;

    void setCodePage(uint16_t page) {
        close();
        m_page = page;
        m_converter = iconv_open("UTF-8", iconvName(page).c_str());
    }

    // Two bytes a character instead of one.
    bool utf16() const { return m_page == kUtf16; }

    // False when there is no code page or `bytes` are no text of it.
    bool toUtf8(std::string_view bytes, std::string* out) const {
        if (m_converter == kNoConverter) return false;
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
        out->assign(4 * bytes.size(), '\0');
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        char* written = out->data();
        size_t outLeft = out->size();
        const bool converted = iconv(m_converter, &in, &inLeft, &written, &outLeft) != size_t(-1);
        out->resize(out->size() - outLeft);
        return converted && inLeft == 0;
    }

  private:
    static constexpr uint16_t kUtf16 = 1200;
    static inline const iconv_t kNoConverter = iconv_t(-1);

    static std::string iconvName(uint16_t page) {
        switch (page) {
            case 367:
                return "ASCII";
            case kUtf16:
                return "UTF-16LE";
            case 10000:
            case 32768:
                return "MACINTOSH";
            case 32769:
                return "CP1252";
            default:
                return "CP" + std::to_string(page);
        }
    }

    void close() {
        if (m_converter != kNoConverter) iconv_close(m_converter);
        m_converter = kNoConverter;
    }

    uint16_t m_page = 0;
    iconv_t m_converter = kNoConverter;
};

// The text of an Excel 5.0/95 LABEL or RSTRING cell: a length word, then its
// bytes in the code page. An RSTRING's formatting runs (a count byte, two
// bytes each) follow it. Whole when the text (and the runs) fill the record
// exactly and its bytes are text of the code page.
SharedString biff5Text(const RecordAt& record, const CodePageText& codePage) {
    SharedString text;
    const std::string_view data = record.data;
    if (data.size() < kLabelCell + 2) return text;
    const size_t textEnd = kLabelCell + 2 + le16(data, kLabelCell);
    if (textEnd > data.size()) return text;
    const bool decoded =
        codePage.toUtf8(data.substr(kLabelCell + 2, textEnd - kLabelCell - 2), &text.utf8);
    const size_t recordEnd = record.type == RichLabel && textEnd < data.size()
                                 ? textEnd + 1 + 2 * size_t(uint8_t(data[textEnd]))
                                 : textEnd;
    text.whole =
        decoded && recordEnd == data.size() && (record.type != RichLabel || textEnd < data.size());
    return text;
}

// The LABEL cell whose text is `index` in digits, in the code page.
std::string biff5PlaceholderLabel(std::string_view cell, size_t index,
                                  const CodePageText& codePage) {
    std::string text;
    for (char digit : std::to_string(index)) {
        text += digit;
        if (codePage.utf16()) text += '\0';
    }
    std::string out;
    putLe16(&out, Label);
    putLe16(&out, uint16_t(kLabelCell + 2 + text.size()));
    out += cell;
    putLe16(&out, uint16_t(text.size()));
    return out + text;
}

// Excel 5.0/95 keeps no shared strings, and FreeXL cuts a LABEL's text at
// its first NUL and reads no RSTRING cell: the texts are read here, each in
// the code page in force where it stands, and each LABEL or RSTRING cell
// becomes the LABEL of its text's index.
TextsTaken takeBiff5Texts(std::string* stream, std::vector<SharedString>* strings,
                          const Globals& globals) {
    std::vector<Edit> edits;
    CodePageText codePage;
    RecordAt record;
    for (size_t at = 0; recordAt(*stream, at, &record); at = record.end()) {
        if (record.type == CodePage && record.data.size() >= 2)
            codePage.setCodePage(le16(record.data, 0));
        if (record.at < globals.end || (record.type != Label && record.type != RichLabel)) continue;
        if (record.data.size() < kLabelCell) return TextsTaken::Damaged;
        const std::string_view cell = record.data.substr(0, kLabelCell);
        edits.push_back(
            {record.at, record.end(), biff5PlaceholderLabel(cell, strings->size(), codePage)});
        strings->push_back(biff5Text(record, codePage));
    }
    if (!edits.empty()) *stream = edited(*stream, edits, globals.sheetOffsetFields);
    return TextsTaken::AsLabels;
}

}  // namespace

TextsTaken TakeTexts(std::string* stream, std::vector<SharedString>* strings, size_t maxStrings) {
    Globals globals;
    if (findGlobals(*stream, kBiff5, &globals)) return takeBiff5Texts(stream, strings, globals);
    if (!findGlobals(*stream, kBiff8, &globals)) return TextsTaken::NotTaken;
    std::vector<LabelCell> labels;
    if (declaresTooMany(globals.tableRecords) || !findLabels(*stream, globals.end, &labels))
        return TextsTaken::Damaged;
    *strings = readTable(globals.tableRecords, maxStrings);
    const std::string_view first =
        globals.tableRecords.empty() ? std::string_view() : globals.tableRecords.front();
    const uint32_t total = first.size() >= 4 ? le32(first, 0) : 0;

    std::vector<Edit> edits;
    edits.push_back({globals.tableBegin, globals.tableEnd, {}});
    for (LabelCell& label : labels) {
        edits.push_back({label.begin, label.end, labelSstRecord(label, strings->size())});
        strings->push_back(std::move(label.text));
    }
    edits.front().bytes = placeholderTable(total + uint32_t(labels.size()), strings->size());
    *stream = edited(*stream, edits, globals.sheetOffsetFields);
    return TextsTaken::AsSharedStrings;
}

}  // namespace xls
