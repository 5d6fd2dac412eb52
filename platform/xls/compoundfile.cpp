/*
 * Reads one named stream from a compound file held in memory, and builds a new compound file
 * holding a single stream. CompoundReader's calls run in order: open() checks the header, takes
 * the sector sizes and loads the FAT; find() scans the directory and keeps the root entry; read()
 * follows the stream's chain. That chain runs through the root's mini stream when the stream is
 * below the cutoff. Reads are bounds-checked, and a chain longer than its table counts as a loop.
 * CompoundFileOf lays out the stream, one directory sector, the FAT and any DIFAT, and writes the
 * header fields open() reads.
 */
#include "platform/xls/compoundfile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace xls {

namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr size_t kHeaderSize = 512;
constexpr int kSector = 512;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr int kHeaderDifatEntries = 109;
constexpr int kEntriesPerSector = kSector / 4;
constexpr size_t kDirectoryEntry = 128;
constexpr uint8_t kRootEntry = 5;
// Streams shorter than this live in the mini stream.
constexpr uint32_t kMiniStreamCutoff = 4096;

// ---- reading ----

struct DirectoryEntry {
    std::u16string name;
    uint8_t type = 0;
    uint32_t start = kEndOfChain;
    uint32_t size = 0;
};

// Folds ASCII letters only.
char16_t folded(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

bool sameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return folded(x) == folded(y); });
}

class CompoundReader {
  public:
    explicit CompoundReader(std::string_view file) : m_file(file) {}

    CompoundFault open() {
        if (m_file.size() < 8 || m_file.substr(0, 8) != std::string_view(kSignature, 8))
            return CompoundFault::NotCompound;
        if (m_file.size() < kHeaderSize) return CompoundFault::Header;
        const uint16_t shift = le16(m_file, 30);
        const uint16_t miniShift = le16(m_file, 32);
        // Only 512- and 4096-byte sectors pass, with mini sectors smaller than sectors.
        if ((shift != 9 && shift != 12) || miniShift == 0 || miniShift >= shift)
            return CompoundFault::Header;
        m_sectorSize = size_t(1) << shift;
        m_miniSectorSize = size_t(1) << miniShift;
        // Sector n lies at (n + 1) × sector size, the header taking the first slot: a 2560-byte
        // file with 512-byte sectors holds sectors 0 to 3.
        m_sectors = (m_file.size() + m_sectorSize - 1) / m_sectorSize - 1;
        m_directoryStart = le32(m_file, 48);
        m_cutoff = le32(m_file, 56);
        m_miniFatStart = le32(m_file, 60);
        return readFat(le32(m_file, 44)) ? CompoundFault::None : CompoundFault::Fat;
    }

    // The directory begins with the root entry, which holds the mini stream.
    CompoundFault find(std::u16string_view name, DirectoryEntry* entry) {
        std::string directory;
        if (!readChain(m_directoryStart, m_fat, &directory) || directory.size() < kDirectoryEntry)
            return CompoundFault::Directory;
        // Kept for read(), which reaches the mini stream through it, so find() must precede
        // read().
        m_root = entryAt(directory);
        if (m_root.type != kRootEntry) return CompoundFault::Directory;
        // Entries are scanned in order rather than through the directory tree; only stream entries
        // (type 2) match, and the first of a name wins.
        for (size_t at = kDirectoryEntry; at + kDirectoryEntry <= directory.size();
             at += kDirectoryEntry) {
            const DirectoryEntry read = entryAt(std::string_view(directory).substr(at));
            if (read.type == 2 && sameName(read.name, name)) {
                *entry = read;
                return CompoundFault::None;
            }
        }
        return CompoundFault::NoStream;
    }

    bool read(const DirectoryEntry& entry, std::string* stream) {
        stream->clear();
        // The mini stream is the root's chain in the FAT, trimmed to the root's size, and the mini
        // FAT is read as an ordinary chain.
        if (entry.size < m_cutoff) {
            if (entry.size == 0) return true;
            std::string miniStream, miniFatBytes;
            if (!readChain(m_root.start, m_fat, &miniStream) ||
                !readChain(m_miniFatStart, m_fat, &miniFatBytes))
                return false;
            miniStream.resize(std::min<size_t>(miniStream.size(), m_root.size));
            return readMiniChain(entry.start, table(miniFatBytes), miniStream, stream) &&
                   trimTo(entry.size, stream);
        }
        return readChain(entry.start, m_fat, stream) && trimTo(entry.size, stream);
    }

  private:
    static std::vector<uint32_t> table(std::string_view bytes) {
        std::vector<uint32_t> entries(bytes.size() / 4);
        for (size_t i = 0; i < entries.size(); ++i) entries[i] = le32(bytes, i * 4);
        return entries;
    }

    static bool trimTo(uint32_t size, std::string* stream) {
        if (stream->size() < size) return false;
        stream->resize(size);
        return true;
    }

    // The FAT from the sectors the header and the DIFAT chain list.
    bool readFat(uint32_t fatSectors) {
        if (fatSectors > m_sectors) return false;
        std::vector<uint32_t> listed;
        // The header lists up to 109 FAT sectors; more come from DIFAT sectors, whose last entry
        // links to the next. For example, 200 FAT sectors of 512 bytes take 109 from the header
        // and 91 from one DIFAT sector.
        for (int i = 0; i < kHeaderDifatEntries && listed.size() < fatSectors; ++i)
            listed.push_back(le32(m_file, 76 + 4 * i));
        uint32_t difat = le32(m_file, 68);
        for (size_t hops = 0; listed.size() < fatSectors; ++hops) {
            std::string_view sector;
            // Bounding hops by the sector count makes a looping DIFAT chain fail.
            if (hops >= m_sectors || !sectorAt(difat, &sector)) return false;
            const std::vector<uint32_t> entries = table(sector);
            for (size_t i = 0; i + 1 < entries.size() && listed.size() < fatSectors; ++i)
                listed.push_back(entries[i]);
            difat = entries.back();
        }
        for (uint32_t sector : listed) {
            std::string_view bytes;
            if (!sectorAt(sector, &bytes)) return false;
            const std::vector<uint32_t> entries = table(bytes);
            m_fat.insert(m_fat.end(), entries.begin(), entries.end());
        }
        return true;
    }

    bool sectorAt(uint32_t sector, std::string_view* bytes) const {
        if (sector >= m_sectors) return false;
        const size_t at = (size_t(sector) + 1) * m_sectorSize;
        if (at + m_sectorSize > m_file.size()) return false;
        *bytes = m_file.substr(at, m_sectorSize);
        return true;
    }

    // The sectors from `start` on, as `next` links them; a chain longer than
    // the table loops and is refused. The file's last sector may be cut short.
    bool readChain(uint32_t start, const std::vector<uint32_t>& next, std::string* out) const {
        out->clear();
        size_t count = 0;
        for (uint32_t sector = start; sector != kEndOfChain; sector = next[sector]) {
            // A count beyond the table's size means a sector repeated.
            if (sector >= next.size() || sector >= m_sectors || ++count > next.size()) return false;
            const size_t at = (size_t(sector) + 1) * m_sectorSize;
            out->append(m_file.substr(at, m_sectorSize));
            // Zeros pad a last sector the file cuts short, so each sector adds exactly one
            // sector's bytes.
            out->resize(count * m_sectorSize, '\0');
        }
        return true;
    }

    bool readMiniChain(uint32_t start, const std::vector<uint32_t>& next,
                       std::string_view miniStream, std::string* out) const {
        size_t count = 0;
        for (uint32_t sector = start; sector != kEndOfChain; sector = next[sector]) {
            // Mini sectors count from the mini stream's start with no header slot: 64-byte mini
            // sector 3 begins at byte 192.
            const size_t at = size_t(sector) * m_miniSectorSize;
            if (sector >= next.size() || ++count > next.size() ||
                at + m_miniSectorSize > miniStream.size())
                return false;
            out->append(miniStream.substr(at, m_miniSectorSize));
        }
        return true;
    }

    static DirectoryEntry entryAt(std::string_view bytes) {
        DirectoryEntry entry;
        // Capped at the 64-byte name field; reading also stops at a NUL.
        const size_t nameBytes = std::min<size_t>(le16(bytes, 64), 64);
        for (size_t i = 0; i + 1 < nameBytes; i += 2) {
            const char16_t c = le16(bytes, i);
            if (c == 0) break;
            entry.name += c;
        }
        entry.type = uint8_t(bytes[66]);
        entry.start = le32(bytes, 116);
        entry.size = le32(bytes, 120);
        return entry;
    }

    // A view, so the caller's bytes must outlive the reader.
    std::string_view m_file;
    size_t m_sectorSize = 0;
    size_t m_miniSectorSize = 0;
    size_t m_sectors = 0;
    uint32_t m_directoryStart = kEndOfChain;
    uint32_t m_cutoff = kMiniStreamCutoff;
    uint32_t m_miniFatStart = kEndOfChain;
    std::vector<uint32_t> m_fat;
    DirectoryEntry m_root;
};

// ---- writing ----

class LittleEndian {
  public:
    explicit LittleEndian(std::string* out) : m_out(*out) {}
    void u8(uint8_t v) { m_out += char(v); }
    void u16(uint16_t v) { putLe16(&m_out, v); }
    void u32(uint32_t v) { putLe32(&m_out, v); }
    void zeros(size_t count) { m_out.append(count, '\0'); }

  private:
    std::string& m_out;
};

// Writes one 128-byte entry. The name is UTF-16, padded with zeros to 64 bytes, followed by its
// length in bytes counting a closing NUL (0 when unnamed). Then come the type and colour, both
// sibling links empty, the child, 36 zero bytes, start, size and 4 zero bytes.
void directoryEntry(std::string* out, std::u16string_view name, uint8_t type, uint32_t child,
                    uint32_t start, uint32_t size) {
    LittleEndian bytes(out);
    const size_t begin = out->size();
    for (char16_t c : name) bytes.u16(c);
    bytes.zeros(begin + 64 - out->size());
    bytes.u16(uint16_t(name.empty() ? 0 : (name.size() + 1) * 2));
    bytes.u8(type);
    bytes.u8(1);  // black
    bytes.u32(kFreeSector);
    bytes.u32(kFreeSector);
    bytes.u32(child);
    bytes.zeros(16 + 4 + 16);  // class id, state, times
    bytes.u32(start);
    bytes.u32(size);
    bytes.u32(0);
}

}  // namespace

CompoundFault ReadCompoundStream(std::string_view file, std::u16string_view name,
                                 std::string* stream) {
    CompoundReader reader(file);
    DirectoryEntry entry;
    CompoundFault fault = reader.open();
    // Each step runs only after the one before succeeded, so the first fault is returned.
    if (fault == CompoundFault::None) fault = reader.find(name, &entry);
    if (fault == CompoundFault::None && !reader.read(entry, stream)) fault = CompoundFault::Stream;
    return fault;
}

std::string CompoundFileOf(std::string stream, std::u16string_view name) {
    // A stream this short would belong in the mini stream: it is padded.
    if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
    // Taken after padding, so a reader gets the padding zeros back as part of the stream.
    const uint32_t streamSize = uint32_t(stream.size());
    const int streamSectors = int((stream.size() + kSector - 1) / kSector);
    stream.resize(size_t(streamSectors) * kSector, '\0');

    // Sectors: the stream, one directory sector, the FAT, the DIFAT.
    int fatSectors = 1, difatSectors = 0;
    // FAT and DIFAT sectors need FAT entries of their own, so the counts are recomputed until
    // stable. For example, a 4096-byte stream needs 8 + 1 + 1 = 10 sectors, which one 128-entry
    // FAT sector covers with no DIFAT.
    for (;;) {
        const int total = streamSectors + 1 + fatSectors + difatSectors;
        const int needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const int extra = std::max(0, needFat - kHeaderDifatEntries);
        // Each DIFAT sector lists 127 FAT sectors and a link: 128 FAT sectors past the header's
        // 109 need (128 + 126) / 127 = 2.
        const int needDifat = (extra + kEntriesPerSector - 2) / (kEntriesPerSector - 1);
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const uint32_t directorySector = uint32_t(streamSectors);
    const uint32_t firstFat = directorySector + 1;
    const uint32_t firstDifat = firstFat + uint32_t(fatSectors);

    // Fields follow at the offsets open() reads: shifts at 30 and 32, FAT count at 44, directory
    // start at 48, cutoff at 56, mini FAT start at 60, DIFAT start at 68, and FAT sector numbers
    // from 76.
    std::string file(kSignature, 8);
    LittleEndian header(&file);
    header.zeros(16);
    header.u16(0x003E);
    header.u16(0x0003);
    header.u16(0xFFFE);
    header.u16(9);  // 512-byte sectors
    header.u16(6);  // 64-byte mini sectors
    header.zeros(6);
    header.u32(0);  // directory sectors (version 3: zero)
    header.u32(uint32_t(fatSectors));
    header.u32(directorySector);
    header.u32(0);
    header.u32(kMiniStreamCutoff);
    header.u32(kEndOfChain);  // no mini FAT
    header.u32(0);
    header.u32(difatSectors ? firstDifat : kEndOfChain);
    header.u32(uint32_t(difatSectors));
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        header.u32(i < fatSectors ? firstFat + uint32_t(i) : kFreeSector);

    file += stream;
    // Four entries fill the directory sector. The root's child is entry 1, the stream, and the
    // root owns no mini stream.
    directoryEntry(&file, u"Root Entry", kRootEntry, 1, kEndOfChain, 0);
    directoryEntry(&file, name, 2, kFreeSector, 0, streamSize);
    directoryEntry(&file, u"", 0, kFreeSector, 0, 0);
    directoryEntry(&file, u"", 0, kFreeSector, 0, 0);

    LittleEndian tables(&file);
    const size_t fatBegin = file.size();
    // Each stream sector points to the next and the last ends the chain. Then comes the
    // directory's one-sector chain, then the FAT and DIFAT sectors marked as such, and free
    // entries to the end of the last FAT sector.
    for (int i = 0; i < streamSectors; ++i)
        tables.u32(i + 1 < streamSectors ? uint32_t(i + 1) : kEndOfChain);
    tables.u32(kEndOfChain);  // the directory
    for (int i = 0; i < fatSectors; ++i) tables.u32(kFatSector);
    for (int i = 0; i < difatSectors; ++i) tables.u32(kDifatSector);
    while (file.size() < fatBegin + size_t(fatSectors) * kSector) tables.u32(kFreeSector);

    // FAT sectors past the header's 109 go into DIFAT sectors, 127 each, and spare slots stay
    // free.
    int listed = kHeaderDifatEntries;
    for (int s = 0; s < difatSectors; ++s) {
        for (int i = 0; i < kEntriesPerSector - 1; ++i, ++listed)
            tables.u32(listed < fatSectors ? firstFat + uint32_t(listed) : kFreeSector);
        tables.u32(s + 1 < difatSectors ? firstDifat + uint32_t(s + 1) : kEndOfChain);
    }
    return file;
}

}  // namespace xls
