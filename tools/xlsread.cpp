// shouji-xlsread: reads one .xls workbook with FreeXL for the program, in a
// process of its own, so that a damaged workbook can end this process but
// never the program. platform/xls/workbookreader starts it and reads its
// answers; nothing else should.
//
//   shouji-xlsread WORKBOOK MEMORY_LIMIT_BYTES CELL_LIMIT
//
// Every answer on standard output is a header line "<kind> <bytes>\n" and
// then that many bytes of payload:
//   at the start    "names": one line "<bytes>:<sheet name>" per sheet;
//                   "fail":  the reason (below).
//   for each line "<sheet index>\n" read on standard input:
//                   "sheet": a line "<rows> <columns>", then the cells row by
//                            row, one line each: "E<n>" n empty cells,
//                            "I<integer>", "N<16 hex digits>" the bits of a
//                            double, "T<bytes>:<UTF-8 text>", "D<date>",
//                            "W<date and time>", "H<time>" as FreeXL gives them;
//                   "fail":  the reason.
// Reasons: "notcompound" (no compound file at all), "compound <part>" (the
// compound file is damaged: "header", "fat", "directory", "nostream" or
// "stream"), "texts" (the shared string table or a LABEL or RSTRING record is
// damaged beyond reading), "open <FreeXL code>", "memory", "nosheets", "sheet",
// "cells <rows> <columns>", "text <row> <column>" (a text that could not be
// read whole; row and column from 0). The end of standard input ends the
// program.
//
// FreeXL reads a shared text that goes on through more than one CONTINUE
// record past its buffers, and so cuts it or loses the sheets; it takes the
// inline text of a LABEL cell as long as the text declares, whatever its
// record holds, cuts an Excel 5.0/95 text at its first NUL, and reads a
// rich-text cell (RSTRING) as empty. The texts are therefore read here, and
// FreeXL gets a copy of the workbook whose texts are just their indexes "i":
// of an Excel 97-2003 workbook, as shared texts (its LABEL and RSTRING cells
// made shared-text cells); of an Excel 5.0/95 workbook, as LABEL cells. FreeXL
// never sees a file that was not read here first: a compound file that
// cannot be read here is refused.
//
// SHOUJI_XLSREAD_FAULT makes the reader fail on purpose, for the tests of its
// caller: "crash-open", "crash-sheet" (a segmentation fault) or "hang-open".
#include <freexl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xls/compoundfile.h"
#include "platform/xls/sharedstringtable.h"

namespace {

// A reader stuck in a loop still ends, even when nobody waits for it.
constexpr rlim_t kCpuSeconds = 120;

struct Options {
    const char* path = nullptr;
    unsigned long long memoryBytes = 0;
    unsigned long long cellLimit = 0;
};

bool parseOptions(int argc, char** argv, Options* options) {
    if (argc != 4) return false;
    char* end = nullptr;
    options->path = argv[1];
    options->memoryBytes = std::strtoull(argv[2], &end, 10);
    if (*end != '\0' || options->memoryBytes == 0) return false;
    options->cellLimit = std::strtoull(argv[3], &end, 10);
    return *end == '\0' && options->cellLimit > 0;
}

void limitProcess(const Options& options) {
    const rlimit memory{options.memoryBytes, options.memoryBytes};
    const rlimit noCore{0, 0};
    const rlimit cpu{kCpuSeconds, kCpuSeconds};
    setrlimit(RLIMIT_AS, &memory);
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_CPU, &cpu);
    // Ends with the program that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

bool faultRequested(const char* fault) {
    const char* wanted = std::getenv("SHOUJI_XLSREAD_FAULT");
    return wanted && std::strcmp(wanted, fault) == 0;
}

void injectFault(const char* step) {
    const std::string crash = std::string("crash-") + step;
    const std::string hang = std::string("hang-") + step;
    if (faultRequested(crash.c_str())) std::raise(SIGSEGV);
    if (faultRequested(hang.c_str()))
        for (;;) pause();
}

void answer(const char* kind, const std::string& payload) {
    std::fprintf(stdout, "%s %zu\n", kind, payload.size());
    std::fwrite(payload.data(), 1, payload.size(), stdout);
    std::fflush(stdout);
}

// "<bytes>:<text>\n": a text may hold any byte, line breaks included.
void appendSized(std::string& out, std::string_view text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
    out += '\n';
}

void appendSized(std::string& out, const char* text) {
    appendSized(out, std::string_view(text ? text : ""));
}

void appendText(std::string& out, char tag, std::string_view text) {
    out += tag;
    appendSized(out, text);
}

void appendText(std::string& out, char tag, const char* text) {
    appendText(out, tag, std::string_view(text ? text : ""));
}

bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += size_t(n);
    }
    return true;
}

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The index a shared text stands for in FreeXL's copy, or -1.
long long placeholderIndex(const char* text) {
    if (!text || *text == '\0' || std::strlen(text) > 10) return -1;
    long long index = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return -1;
        index = index * 10 + (*c - '0');
    }
    return index;
}

void appendNumber(std::string& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char hex[20];
    std::snprintf(hex, sizeof hex, "N%016llx\n", static_cast<unsigned long long>(bits));
    out += hex;
}

// Empty cells are counted, not listed: a sheet may declare many.
class CellWriter {
  public:
    explicit CellWriter(std::string& out) : m_out(out) {}
    ~CellWriter() { flushEmpty(); }

    void empty() { ++m_empty; }
    std::string& next() {
        flushEmpty();
        return m_out;
    }

  private:
    void flushEmpty() {
        if (m_empty == 0) return;
        m_out += 'E' + std::to_string(m_empty) + '\n';
        m_empty = 0;
    }

    std::string& m_out;
    unsigned long long m_empty = 0;
};

void appendCell(CellWriter& cells, const FreeXL_CellValue& value) {
    switch (value.type) {
        case FREEXL_CELL_INT:
            cells.next() += 'I' + std::to_string(value.value.int_value) + '\n';
            break;
        case FREEXL_CELL_DOUBLE:
            appendNumber(cells.next(), value.value.double_value);
            break;
        case FREEXL_CELL_TEXT:
            appendText(cells.next(), 'T', value.value.text_value);
            break;
        case FREEXL_CELL_DATE:
            appendText(cells.next(), 'D', value.value.text_value);
            break;
        case FREEXL_CELL_DATETIME:
            appendText(cells.next(), 'W', value.value.text_value);
            break;
        case FREEXL_CELL_TIME:
            appendText(cells.next(), 'H', value.value.text_value);
            break;
        default:
            cells.empty();
            break;
    }
}

class Workbook {
  public:
    ~Workbook() {
        if (m_handle) freexl_close(m_handle);
        if (m_copy >= 0) close(m_copy);
    }

    // The names answer, or the reason of a failure.
    bool open(const char* path, unsigned long long maxStrings, std::string* payload,
              std::string* reason) {
        std::string copyPath;
        if (!makeCopy(path, maxStrings, &copyPath, reason)) return false;
        errno = 0;
        const int code = freexl_open(copyPath.c_str(), &m_handle);
        if (code == FREEXL_INSUFFICIENT_MEMORY) return fail(reason, "memory");
        if (code != FREEXL_OK) return fail(reason, "open " + std::to_string(code));
        const unsigned int count = sheetCount();
        // FreeXL skips a sheet it has no memory for; a workbook always has one.
        if (count == 0) return fail(reason, errno == ENOMEM ? "memory" : "nosheets");
        for (unsigned short i = 0; i < count; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(m_handle, i, &name) != FREEXL_OK) name = "";
            appendSized(*payload, name);
        }
        return true;
    }

    bool readSheet(unsigned short index, unsigned long long cellLimit, std::string* payload,
                   std::string* reason) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(m_handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
            return fail(reason, "sheet");
        if (static_cast<unsigned long long>(rows) * columns > cellLimit)
            return fail(reason, "cells " + std::to_string(rows) + ' ' + std::to_string(columns));
        *payload = std::to_string(rows) + ' ' + std::to_string(columns) + '\n';
        CellWriter cells(*payload);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(m_handle, r, c, &value) != FREEXL_OK)
                    return fail(reason, "sheet");
                if (!standsForText(value)) {
                    appendCell(cells, value);
                    continue;
                }
                const xls::SharedString* text = sharedString(value.value.text_value);
                if (!text || !text->whole)
                    return fail(reason, "text " + std::to_string(r) + ' ' + std::to_string(c));
                appendText(cells.next(), 'T', text->utf8);
            }
        }
        return true;
    }

    unsigned int sheetCount() const {
        unsigned int count = 0;
        freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
        return count;
    }

  private:
    static bool fail(std::string* reason, const std::string& text) {
        *reason = text;
        return false;
    }

    // Reads the workbook's stream and leaves FreeXL a copy of it in memory,
    // named by `copyPath`: of a BIFF8 or BIFF5 workbook without its texts, of
    // an older one as it is. False with the reason when it cannot be read.
    bool makeCopy(const char* path, unsigned long long maxStrings, std::string* copyPath,
                  std::string* reason) {
        // One copy of the workbook at a time: the reader's memory is limited.
        std::string stream;
        std::u16string_view name = u"Workbook";
        xls::CompoundFault fault;
        {
            const std::string file = readFile(path);  // freed before the texts are taken
            fault = xls::ReadCompoundStream(file, name, &stream);
            if (fault == xls::CompoundFault::NoStream) {
                // Excel 5.0/95 names it "Book".
                name = u"Book";
                fault = xls::ReadCompoundStream(file, name, &stream);
            }
        }
        if (fault != xls::CompoundFault::None) return fail(reason, compoundReason(fault));
        switch (xls::TakeTexts(&stream, &m_strings, maxStrings)) {
            case xls::TextsTaken::Damaged:
                return fail(reason, "texts");
            case xls::TextsTaken::AsSharedStrings:
                m_textCells = FREEXL_CELL_SST_TEXT;
                break;
            case xls::TextsTaken::AsLabels:
                m_textCells = FREEXL_CELL_TEXT;
                break;
            case xls::TextsTaken::NotTaken:
                break;
        }
        m_copy = memfd_create("workbook", 0);
        if (m_copy < 0 || !writeAll(m_copy, xls::CompoundFileOf(std::move(stream), name)))
            return fail(reason, "memory");
        *copyPath = "/proc/self/fd/" + std::to_string(m_copy);
        return true;
    }

    static std::string compoundReason(xls::CompoundFault fault) {
        switch (fault) {
            case xls::CompoundFault::NotCompound:
                return "notcompound";
            case xls::CompoundFault::Header:
                return "compound header";
            case xls::CompoundFault::Fat:
                return "compound fat";
            case xls::CompoundFault::Directory:
                return "compound directory";
            case xls::CompoundFault::NoStream:
                return "compound nostream";
            default:
                return "compound stream";
        }
    }

    // A cell of FreeXL's copy that stands for a text read here: a shared
    // text cell always (shared texts are only ever read here), a LABEL's
    // text where the workbook's texts were made LABEL cells.
    bool standsForText(const FreeXL_CellValue& value) const {
        return value.type == FREEXL_CELL_SST_TEXT || value.type == m_textCells;
    }

    // The text a text cell of FreeXL's copy stands for; nothing when the
    // workbook's own texts were not read here.
    const xls::SharedString* sharedString(const char* placeholder) const {
        const long long index = placeholderIndex(placeholder);
        if (m_textCells == kNoTextCells || index < 0 ||
            static_cast<size_t>(index) >= m_strings.size())
            return nullptr;
        return &m_strings[static_cast<size_t>(index)];
    }

    const void* m_handle = nullptr;
    int m_copy = -1;
    // The type of the cells that stand for the texts read here; no type of
    // cell when the workbook's texts were not read here.
    static constexpr unsigned char kNoTextCells = 0;
    unsigned char m_textCells = kNoTextCells;
    std::vector<xls::SharedString> m_strings;
};

// One request: a sheet index on its own line. False at the end of input.
bool readRequest(unsigned long* index) {
    char line[32];
    if (!std::fgets(line, sizeof line, stdin)) return false;
    char* end = nullptr;
    *index = std::strtoul(line, &end, 10);
    return end != line;
}

int serve(const Options& options) {
    Workbook book;
    std::string payload;
    std::string reason;
    injectFault("open");
    if (!book.open(options.path, options.cellLimit, &payload, &reason)) {
        answer("fail", reason);
        return 0;
    }
    answer("names", payload);
    unsigned long index = 0;
    while (readRequest(&index)) {
        injectFault("sheet");
        payload.clear();
        reason.clear();
        if (index >= book.sheetCount())
            answer("fail", "sheet");
        else if (book.readSheet(static_cast<unsigned short>(index), options.cellLimit, &payload,
                                &reason))
            answer("sheet", payload);
        else
            answer("fail", reason);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: shouji-xlsread WORKBOOK MEMORY_LIMIT_BYTES CELL_LIMIT\n");
        return 2;
    }
    limitProcess(options);
    try {
        return serve(options);
    } catch (const std::bad_alloc&) {
        answer("fail", "memory");
        return 0;
    }
}
