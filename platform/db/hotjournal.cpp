#include "platform/db/hotjournal.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/db/backupmark.h"
#include "platform/db/connection.h"

namespace db {

namespace {

// SQLCipher's page (its version 3 defaults): a 16-byte salt in the clear at
// the start of page 1, then the page encrypted with AES-256-CBC, then 48
// reserved bytes: the initialisation vector and the HMAC-SHA1 of the
// encrypted bytes and the vector, salted with the page number. The HMAC key
// is derived from the page key with the salt masked.
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 16;
constexpr int kHmacBytes = 20;
constexpr int kReserveBytes = 48;
constexpr unsigned char kHmacSaltMask = 0x3a;
constexpr int kHmacKeyRounds = 2;

// The fields of the database header that are read, as offsets into page 1;
// the bytes from kSaltBytes on are encrypted.
constexpr int kHeaderPageSize = 16;
constexpr int kHeaderChangeCounter = 24;
constexpr int kHeaderPageCount = 28;
constexpr int kHeaderValidFor = 92;
constexpr int kHeaderBytes = 96;

// A journal: a header in the first sector (magic, record count, checksum
// nonce, pages before the save, sector size, page size), then records of a
// page number, the page as it was and a checksum. Later headers start at a
// sector boundary.
const QByteArray kJournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
constexpr int kJournalHeaderBytes = 28;
constexpr qint64 kFirstSectorBytes = 512;
constexpr quint32 kMinSectorBytes = 32;
constexpr quint32 kMaxSectorBytes = 0x10000;
constexpr quint32 kRecordsToEnd = 0xffffffff;
constexpr quint32 kLockBytePosition = 0x40000000;

quint32 bigEndianAt(const QByteArray& bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// The keys of one file, taken from the raw key it is opened with ("x'<key><salt>'")
// and wiped when done.
class PageKeys {
  public:
    explicit PageKeys(const QByteArray& keySpec) {
        const qsizetype hexBytes = 2 * (kKeyBytes + kSaltBytes);
        m_valid = keySpec.size() == hexBytes + 3 && keySpec.startsWith("x'") &&
                  keySpec.endsWith('\'') && decode(keySpec.constData() + 2, 2 * kKeyBytes, m_key) &&
                  decode(keySpec.constData() + 2 + 2 * kKeyBytes, 2 * kSaltBytes, m_salt);
        unsigned char hmacSalt[kSaltBytes];
        for (int i = 0; i < kSaltBytes; ++i) hmacSalt[i] = m_salt[i] ^ kHmacSaltMask;
        m_valid = m_valid &&
                  PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(m_key), kKeyBytes, hmacSalt,
                                         kSaltBytes, kHmacKeyRounds, kKeyBytes, m_hmacKey) == 1;
    }
    ~PageKeys() {
        sodium_memzero(m_key, sizeof m_key);
        sodium_memzero(m_hmacKey, sizeof m_hmacKey);
    }
    PageKeys(const PageKeys&) = delete;
    PageKeys& operator=(const PageKeys&) = delete;

    bool valid() const { return m_valid; }

    // Whether `page` (pageBytes long) is page `number` of this file.
    bool verifies(const unsigned char* page, int pageBytes, quint32 number) const {
        if (!m_valid || pageBytes < kHeaderBytes + kReserveBytes) return false;
        if (number == 1 && std::memcmp(page, m_salt, kSaltBytes) != 0) return false;
        const int start = number == 1 ? kSaltBytes : 0;
        const int macAt = pageBytes - kReserveBytes + kIvBytes;
        QByteArray signedBytes(reinterpret_cast<const char*>(page) + start, macAt - start);
        const quint32 littleEndianNumber = qToLittleEndian(number);
        signedBytes.append(reinterpret_cast<const char*>(&littleEndianNumber), 4);
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int macBytes = 0;
        return HMAC(EVP_sha1(), m_hmacKey, kKeyBytes, bytesOf(signedBytes), signedBytes.size(), mac,
                    &macBytes) != nullptr &&
               macBytes == kHmacBytes && sodium_memcmp(mac, page + macAt, kHmacBytes) == 0;
    }

    // The content of a verified page 1, decrypted, at its offsets in the page
    // (the salt's place left zero); empty on failure. Two copies of the same
    // content differ in their bytes: each write encrypts with a fresh vector.
    QByteArray pageOneContent(const unsigned char* pageOne, int pageBytes) const {
        const unsigned char* iv = pageOne + pageBytes - kReserveBytes;
        QByteArray content(pageBytes - kReserveBytes, '\0');
        auto* out = reinterpret_cast<unsigned char*>(content.data()) + kSaltBytes;
        const int cipherBytes = int(content.size()) - kSaltBytes;
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        int written = 0;
        const bool decrypted =
            context && EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, m_key, iv) == 1 &&
            EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
            EVP_DecryptUpdate(context, out, &written, pageOne + kSaltBytes, cipherBytes) == 1 &&
            written == cipherBytes;
        EVP_CIPHER_CTX_free(context);
        return decrypted ? content : QByteArray();
    }

  private:
    static bool decode(const char* hex, int hexBytes, unsigned char* out) {
        size_t decoded = 0;
        return sodium_hex2bin(out, hexBytes / 2, hex, hexBytes, nullptr, &decoded, nullptr) == 0 &&
               decoded == size_t(hexBytes / 2);
    }

    unsigned char m_key[kKeyBytes] = {};
    unsigned char m_salt[kSaltBytes] = {};
    unsigned char m_hmacKey[kKeyBytes] = {};
    bool m_valid = false;
};

// Page 1 of the file with its page size, found by the size at which it
// verifies under the key: the page size is not kept in the clear.
struct FirstPage {
    int pageBytes = 0;
    QByteArray bytes;
    qint64 pages = 0;  // whole pages in the file
};

FirstPage firstPageOfFile(const QString& path, const PageKeys& keys) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray start = file.read(kPageBytes);
    for (int pageBytes : {kPageBytes, kEarlierPageBytes})
        if (start.size() >= pageBytes && keys.verifies(bytesOf(start), pageBytes, 1))
            return {pageBytes, start.left(pageBytes), file.size() / pageBytes};
    return {};
}

// SQLite's checksum of a journal record: every 200th byte of the page.
quint32 recordChecksum(const unsigned char* page, int pageBytes, quint32 nonce) {
    quint32 sum = nonce;
    for (int i = pageBytes - 200; i > 0; i -= 200) sum += page[i];
    return sum;
}

enum class Verdict { Own, NotOwn, Damaged, BackupPutInPlace, Unreadable };

// Reads the journal as SQLite plays it back (pager_playback, readJournalHdr,
// pager_playback_one_page): segment by segment, record by record, every
// record played, a later copy of a page after an earlier one. Each record
// that SQLite would write goes to `write` (with the place of its page bytes
// in the journal), which says whether it may be written. The playback must
// end where the journal's stamped segments end: a save stamps a segment's
// header (its magic and record count) only once its records are on the disk,
// and writes the pages they hold to the file only after that, so a genuine
// journal never ends inside a stamped count (one that does has lost records
// of pages the file may hold changed: it is damaged), and a stamped header
// that the playback does not reach as a header (behind a wrong count or
// sector size) holds pages SQLite would leave unplayed.
class JournalWalk {
  public:
    using Write = std::function<bool(quint32 number, const QByteArray& page, qint64 pageAt)>;

    JournalWalk(QFile& journal, int pageBytes)
        : m_journal(journal),
          m_size(journal.size()),
          m_pageBytes(pageBytes),
          m_recordBytes(pageBytes + 8) {}

    Verdict play(const Write& write) {
        const QByteArray header = read(0, kJournalHeaderBytes);
        if (m_failed) return Verdict::Unreadable;
        if (m_size < kFirstSectorBytes || !header.startsWith(kJournalMagic)) return Verdict::NotOwn;
        const quint32 sectorBytes = bigEndianAt(header, 20);
        if (bigEndianAt(header, 24) != quint32(m_pageBytes) || sectorBytes < kMinSectorBytes ||
            sectorBytes > kMaxSectorBytes || (sectorBytes & (sectorBytes - 1)) != 0)
            return Verdict::NotOwn;
        m_sectorBytes = sectorBytes;
        m_pagesBefore = bigEndianAt(header, 16);
        for (qint64 headerAt = 0; headerAt >= 0;) {
            const Verdict segment = playSegment(&headerAt, write);
            if (segment != Verdict::Own) return segment;
        }
        return everyStampedHeaderPlayed();
    }

    quint32 pagesBefore() const { return m_pagesBefore; }
    // Whether the playback ends with the journal's last stamped segment and
    // no segment is being filled after it: as a save leaves its journal once
    // it has begun to commit, and never before.
    bool complete() const { return m_complete; }
    // Whether a record played over names a page past the journal's count.
    bool recordPastCount() const { return m_recordPastCount; }

  private:
    // The segment whose header is at *headerAt; *headerAt becomes the next
    // header's place, or -1 where the playback ends.
    Verdict playSegment(qint64* headerAt, const Write& write) {
        const qint64 at = *headerAt;
        *headerAt = -1;
        if (at + m_sectorBytes > m_size) {
            // SQLite stops at a header cut off by the journal's end; a
            // stamped one promised records that are gone.
            const qint64 left = std::min<qint64>(kJournalMagic.size(), m_size - at);
            if (left > 0 && read(at, left) == kJournalMagic.left(left)) return Verdict::Damaged;
            m_complete = true;
            return Verdict::Own;
        }
        const QByteArray header = read(at, kJournalHeaderBytes);
        if (m_failed) return Verdict::Unreadable;
        if (!header.startsWith(kJournalMagic)) {
            // What follows the last stamped segment is the header of a
            // segment being filled, or bytes of an earlier journal that
            // SQLite wrote this one over without cutting the file.
            m_complete = !isHeaderBeingFilled(header);
            return Verdict::Own;
        }
        m_headersPlayed.insert(at);
        quint32 records = bigEndianAt(header, 8);
        const quint32 nonce = bigEndianAt(header, 12);
        // A record cut off by the journal's end ends the playback. A count
        // "to the end" (of a save that never syncs) promises no number of
        // records; it is counted from the journal's start, as SQLite counts it.
        const Verdict cutOff = records == kRecordsToEnd ? Verdict::Own : Verdict::Damaged;
        if (records == kRecordsToEnd) records = quint32((m_size - m_sectorBytes) / m_recordBytes);
        qint64 recordAt = at + m_sectorBytes;
        for (quint32 record = 0; record < records; ++record, recordAt += m_recordBytes) {
            if (recordAt + 4 + m_pageBytes > m_size) return cutOff;
            const QByteArray bytes = read(recordAt, 4 + m_pageBytes);
            if (m_failed) return Verdict::Unreadable;
            const quint32 number = bigEndianAt(bytes, 0);
            if (number == 0 || number == kLockBytePosition / quint32(m_pageBytes) + 1)
                return Verdict::NotOwn;
            // SQLite skips such a record; a save never writes one (it
            // journals only the pages the file had when it began).
            if (number > m_pagesBefore) {
                m_recordPastCount = true;
                continue;
            }
            if (recordAt + m_recordBytes > m_size) return cutOff;
            const quint32 checksum = bigEndianAt(read(recordAt + 4 + m_pageBytes, 4), 0);
            if (m_failed) return Verdict::Unreadable;
            const QByteArray page = bytes.mid(4);
            if (checksum != recordChecksum(bytesOf(page), m_pageBytes, nonce))
                return Verdict::NotOwn;
            if (!write(number, page, recordAt + 4)) return Verdict::NotOwn;
        }
        *headerAt = ((recordAt - 1) / m_sectorBytes + 1) * m_sectorBytes;
        return Verdict::Own;
    }

    // A header as a save writes it before it stamps it: magic and record
    // count zero, then this journal's page count, sector and page size.
    bool isHeaderBeingFilled(const QByteArray& header) const {
        return header.startsWith(QByteArray(12, '\0')) &&
               bigEndianAt(header, 16) == m_pagesBefore &&
               bigEndianAt(header, 20) == quint32(m_sectorBytes) &&
               bigEndianAt(header, 24) == quint32(m_pageBytes);
    }

    // Stamped headers lie at multiples of the sector size of the save that
    // wrote them, the smallest of which is kMinSectorBytes.
    Verdict everyStampedHeaderPlayed() {
        constexpr qint64 kChunkBytes = qint64(kMinSectorBytes) << 15;
        for (qint64 chunkAt = 0; chunkAt < m_size; chunkAt += kChunkBytes) {
            const QByteArray chunk = read(chunkAt, std::min(kChunkBytes, m_size - chunkAt));
            if (m_failed) return Verdict::Unreadable;
            for (qsizetype at = 0; at + kJournalMagic.size() <= chunk.size(); at += kMinSectorBytes)
                if (std::memcmp(chunk.constData() + at, kJournalMagic.constData(),
                                kJournalMagic.size()) == 0 &&
                    !m_headersPlayed.contains(chunkAt + at))
                    return Verdict::NotOwn;
        }
        return Verdict::Own;
    }

    // `bytes` at `at`: zeros past the journal's end (as SQLite reads it), and
    // a failed read noted.
    QByteArray read(qint64 at, qint64 bytes) {
        if (at + bytes > m_size) return QByteArray(bytes, '\0');
        QByteArray data;
        if (m_journal.seek(at)) data = m_journal.read(bytes);
        if (data.size() == bytes) return data;
        m_failed = true;
        return QByteArray(bytes, '\0');
    }

    QFile& m_journal;
    const qint64 m_size;
    const int m_pageBytes;
    const qint64 m_recordBytes;
    qint64 m_sectorBytes = kFirstSectorBytes;
    quint32 m_pagesBefore = 0;
    QSet<qint64> m_headersPlayed;
    bool m_complete = false;
    bool m_recordPastCount = false;
    bool m_failed = false;
};

// A save journals page 1 as the file had it when the save began. The file's
// page 1 is then still that page (a kill during the playback leaves the
// journal's very bytes), or the one the save's commit wrote over it. SQLite
// writes page 1 only when it commits (the page is held until then, so never
// spilled), once the journal is whole, with the counter it is valid for set
// to the change counter, and the file is not cut below the pages the save
// began with before its journal is gone. The change counter itself cannot
// tie the two together here: SQLite raises the counter read from the
// encrypted bytes on the disk, which the journal's copy (encrypted afresh)
// does not keep. Any other page 1 is of another state of the file (an
// earlier backup copied over it, saves made since a save that never
// committed), onto which the journal's pages would be written where they
// never were.
bool isStateBefore(const QByteArray& journalPageOne, const QByteArray& filePageOne,
                   const JournalWalk& walk, qint64 filePages) {
    if (journalPageOne == filePageOne) return true;
    return walk.complete() && filePages >= walk.pagesBefore() &&
           bigEndianAt(filePageOne, kHeaderChangeCounter) ==
               bigEndianAt(filePageOne, kHeaderValidFor);
}

// Page 1 as the playback leaves it: its page size, and a valid page count
// (the change counter and the counter it is valid for agree, as SQLite writes
// them) of the pages the file is cut to.
bool countsPagesBefore(const QByteArray& pageOne, int pageBytes, quint32 pagesBefore) {
    const int pageSizeField = qFromBigEndian<quint16>(pageOne.constData() + kHeaderPageSize);
    return pagesBefore > 0 && (pageSizeField == 1 ? 65536 : pageSizeField) == pageBytes &&
           bigEndianAt(pageOne, kHeaderChangeCounter) == bigEndianAt(pageOne, kHeaderValidFor) &&
           bigEndianAt(pageOne, kHeaderPageCount) == pagesBefore;
}

// Whether the journal may be played onto the file: every page SQLite would
// write is this file's page of that number under this key, page 1 of the
// journal is of the file's current state, and page 1 after the playback
// counts the pages the file is cut to. A file whose page 1 is torn
// (`file.bytes` empty) is judged by the journal alone. What the playback of
// an own journal leaves goes to `left`.
Verdict journalVerdict(QFile& journal, const PageKeys& keys, const FirstPage& file,
                       LeftJournal* left) {
    JournalWalk walk(journal, file.pageBytes);
    QList<QByteArray> pageOnes;
    QHash<quint32, qint64> records;
    const Verdict played = walk.play([&](quint32 number, const QByteArray& page, qint64 pageAt) {
        if (!keys.verifies(bytesOf(page), file.pageBytes, number)) return false;
        if (number == 1) pageOnes << keys.pageOneContent(bytesOf(page), file.pageBytes);
        records.insert(number, pageAt);
        return true;
    });
    const QByteArray fileContent = file.bytes.isEmpty()
                                       ? QByteArray()
                                       : keys.pageOneContent(bytesOf(file.bytes), file.pageBytes);
    // Beside a backup that was put in place by hand, only the journal of a
    // start that was clearing its mark is the file's own.
    const bool clearingTheMark =
        played == Verdict::Own && !pageOnes.isEmpty() && pageOneCarriesBackupMark(pageOnes.first());
    if (played != Verdict::Unreadable && pageOneCarriesBackupMark(fileContent) && !clearingTheMark)
        return Verdict::BackupPutInPlace;
    if (played != Verdict::Own) return played;
    // A save that never wrote page 1 left the file's own in place.
    if (pageOnes.isEmpty()) pageOnes << fileContent;
    bool pageOneRewritten = false;
    for (const QByteArray& pageOne : std::as_const(pageOnes)) {
        if (pageOne.isEmpty() ||
            (!fileContent.isEmpty() && !isStateBefore(pageOne, fileContent, walk, file.pages)))
            return Verdict::NotOwn;
        if (pageOne != fileContent) pageOneRewritten = true;
    }
    if (!countsPagesBefore(pageOnes.last(), file.pageBytes, walk.pagesBefore()))
        return Verdict::NotOwn;
    // Of a journal that is otherwise the file's own, such a record is damage.
    if (walk.recordPastCount()) return Verdict::Damaged;
    left->checkPlayback = walk.complete();
    left->pageOneRewritten = pageOneRewritten && !fileContent.isEmpty();
    left->pagesBefore = walk.pagesBefore();
    if (left->checkPlayback) left->pageRecords = std::move(records);
    return Verdict::Own;
}

// The page size the journal's header names, when it is one a shop file has.
int journalPageBytes(QFile& journal) {
    QByteArray header;
    if (journal.seek(0)) header = journal.read(kJournalHeaderBytes);
    if (header.size() < kJournalHeaderBytes) return 0;
    const quint32 pageBytes = bigEndianAt(header, 24);
    return pageBytes == quint32(kPageBytes) || pageBytes == quint32(kEarlierPageBytes)
               ? int(pageBytes)
               : 0;
}

// The first record of page 1 that SQLite would play back, as it is in the
// journal; empty when there is none.
QByteArray journalPageOne(QFile& journal, int pageBytes) {
    QByteArray pageOne;
    JournalWalk(journal, pageBytes).play([&](quint32 number, const QByteArray& page, qint64) {
        if (number == 1 && pageOne.isEmpty()) pageOne = page;
        return true;
    });
    return pageOne;
}

// Page 1 of a file whose own does not verify (a power cut tore it while its
// save's journal was beside it), taken from the journal's record of it: its
// page size and, once it verifies under the key, the page itself. The file's
// torn page is not kept.
FirstPage firstPageFromJournal(QFile& journal, const PageKeys& keys) {
    const int pageBytes = journalPageBytes(journal);
    if (pageBytes == 0) return {};
    const QByteArray pageOne = journalPageOne(journal, pageBytes);
    if (pageOne.isEmpty() || !keys.verifies(bytesOf(pageOne), pageBytes, 1)) return {};
    return {pageBytes, {}, 0};
}

QString journalName(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral("-journal");
}

LeftJournal withKind(LeftJournal::Kind kind) {
    LeftJournal left;
    left.kind = kind;
    return left;
}

}  // namespace

// SQLite treats a journal as one to play back when it exists beside a file
// that is not empty and its first byte is not zero, or when it cannot be
// opened to look.
LeftJournal inspectLeftJournal(const QString& path, const QByteArray& keySpec) {
    const QString journalPath = path + QStringLiteral("-journal");
    const QFileInfo journalInfo(journalPath);
    if (!journalInfo.exists() || QFileInfo(path).size() == 0) return {};
    if (journalInfo.isDir()) return withKind(LeftJournal::Kind::Directory);
    QFile journal(journalPath);
    if (!journalInfo.isFile() || !journal.open(QIODevice::ReadOnly))
        return withKind(LeftJournal::Kind::Unreadable);
    if (journal.size() == 0) return {};
    char first = 0;
    if (!journal.getChar(&first)) return withKind(LeftJournal::Kind::Unreadable);
    if (first == 0) return {};

    const PageKeys keys(keySpec);
    FirstPage file = firstPageOfFile(path, keys);
    if (file.pageBytes == 0) file = firstPageFromJournal(journal, keys);
    if (file.pageBytes == 0) return withKind(LeftJournal::Kind::FileUnproven);
    LeftJournal left;
    left.pageBytes = file.pageBytes;
    switch (journalVerdict(journal, keys, file, &left)) {
        case Verdict::Own:
            left.kind = LeftJournal::Kind::Own;
            return left;
        case Verdict::Damaged:
            return withKind(LeftJournal::Kind::Damaged);
        case Verdict::BackupPutInPlace:
            return withKind(LeftJournal::Kind::BackupPutInPlace);
        case Verdict::Unreadable:
            return withKind(LeftJournal::Kind::Unreadable);
        case Verdict::NotOwn:
            break;
    }
    return withKind(LeftJournal::Kind::NotOwn);
}

namespace {

// With the process's effective rights, as the playback will have them.
bool writableByUs(const QString& path, int access) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), access, AT_EACCESS) == 0;
}

JournalCheckListener* g_checkListener = nullptr;

}  // namespace

bool journalPlayableInPlace(const QString& path) {
    const QFileInfo file(path);
    return writableByUs(file.absolutePath(), W_OK | X_OK) && writableByUs(path, R_OK | W_OK) &&
           writableByUs(path + QStringLiteral("-journal"), R_OK | W_OK);
}

JournalCheckListener* setJournalCheckListener(JournalCheckListener* listener) {
    return std::exchange(g_checkListener, listener);
}

JournalCheckListener* journalCheckListener() { return g_checkListener; }

QByteArray saltOfLeftJournal(const QString& path) {
    QFile journal(path + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly)) return {};
    const int pageBytes = journalPageBytes(journal);
    return pageBytes == 0 ? QByteArray() : journalPageOne(journal, pageBytes).left(kSaltBytes);
}

QString leftJournalRefusal(const QString& path, LeftJournal::Kind kind) {
    const QString name = journalName(path);
    switch (kind) {
        case LeftJournal::Kind::NotOwn:
            return QStringLiteral(
                       "数据库旁边的文件“%"
                       "1”不属于这个数据库，程序没有使用它，数据库和这个文件都保持"
                       "原样。请把“%1”移到别的文件夹后重新启动程序，或者恢复最近一次的备份。")
                .arg(name);
        case LeftJournal::Kind::Damaged:
            return QStringLiteral(
                       "数据库旁边的文件“%1”已经损坏（不完整），不能用它把数据库恢复完整，"
                       "程序没有使用它，数据库和这个文件都保持原样。数据库中可能留有只保存了"
                       "一部分的数据，请恢复最近一次的备份：把“%1”移到别的文件夹后启动程序，"
                       "用“系统设置”→“数据恢复”恢复最近一次的备份。")
                .arg(name);
        case LeftJournal::Kind::BackupPutInPlace:
            return QStringLiteral(
                       "数据库文件“%2”是程序做的备份，是在程序之外复制过来的；旁边的文件“%1”"
                       "是被它替换的数据库留下的，不属于这份备份，程序没有使用它，两个文件都保持"
                       "原样。备份要在程序里恢复：请把原来的数据库文件放回“%2”后重新启动程序，"
                       "再用“系统设置”→“数据恢复”恢复这份备份；原来的数据库文件已经没有了的话，"
                       "请把“%1”移到别的文件夹后重新启动程序。")
                .arg(name, QFileInfo(path).fileName());
        case LeftJournal::Kind::Unchecked:
            return QStringLiteral(
                       "数据库旁边的文件“%1”是这个数据库在保存中断时留下的日志文件。程序要先检查"
                       "用它恢复的数据库是否完整，但是这次检查无法进行（文件读取出错或内存不足），"
                       "程序没有使用它，数据库和这个文件都保持原样。请不要移动或删除这两个文件，"
                       "关闭其他程序后重新启动本程序。")
                .arg(name);
        case LeftJournal::Kind::NotWritable:
            return QStringLiteral(
                       "数据库旁边的文件“%1”是这个数据库在保存中断时留下的日志文件。要用它把数据库"
                       "恢复完整，程序要改写数据库文件并删除这个日志文件，所以程序文件夹“%2”和其中"
                       "的这两个文件必须可以写入，但是现在不能写入。程序没有使用它，数据库和这个"
                       "文件都保持原样。请让程序文件夹可以写入（或者请电脑的管理员修改权限）后重新"
                       "启动程序，不要移动或删除这两个文件。")
                .arg(name, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        case LeftJournal::Kind::Directory:
            return QStringLiteral(
                       "数据库旁边的“%1”是一个文件夹，不是这个数据库的日志文件，程序没有使用它，"
                       "数据库保持原样。请把“%"
                       "1”移到别的地方后重新启动程序，或者恢复最近一次的备份。")
                .arg(name);
        case LeftJournal::Kind::Unreadable:
            return QStringLiteral(
                       "数据库旁边的文件“%"
                       "1”无法读取，不能确认它是否属于这个数据库，程序没有使用它，"
                       "数据库和这个文件都保持原样。请检查这个文件能否读取，或者把它移到别的文件夹"
                       "后"
                       "重新启动程序，或者恢复最近一次的备份。")
                .arg(name);
        default:
            return {};
    }
}

bool isLeftJournalRefusal(const QString& path, const QString& error) {
    for (LeftJournal::Kind kind : {LeftJournal::Kind::NotOwn, LeftJournal::Kind::Damaged,
                                   LeftJournal::Kind::BackupPutInPlace,
                                   LeftJournal::Kind::Unchecked, LeftJournal::Kind::Directory,
                                   LeftJournal::Kind::Unreadable, LeftJournal::Kind::NotWritable})
        if (error == leftJournalRefusal(path, kind)) return true;
    return false;
}

}  // namespace db
