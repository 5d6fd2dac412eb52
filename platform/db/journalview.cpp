/*
 * Builds a read-only SQLite file system that shows the database as its left journal's playback
 * would leave it. The constructor copies the page size, the page count and each played page's
 * journal offset from a LeftJournal into a Pages block, and registers a vfs whose pAppData points
 * at that block. Opening the main database through it opens both the file and its journal
 * read-only through the default file system. Each read is then split at page boundaries and served
 * from the journal record, from the file, or as zeros past the page count, while every other file
 * goes straight to the default file system.
 */
#include "platform/db/journalview.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "platform/db/vfsbelow.h"

namespace db {

// What the view reads from, and where each page comes from. The two files
// are opened read-only through the system's own SQLite file system.
struct JournalView::Pages {
    // Registered with SQLite; its pAppData points back at this Pages, which is how every callback
    // finds its state through pagesOf, so the block must not move while registered.
    sqlite3_vfs vfs{};
    // The default file system found at construction: the sources are opened through it, and so is
    // every file other than the main database.
    sqlite3_vfs* base = nullptr;
    // vfs.zName points into these bytes, so they must stay unchanged while the vfs is registered.
    QByteArray name;
    QByteArray databasePath;
    QByteArray journalPath;
    qint64 pageBytes = 0;
    quint32 pagesBefore = 0;
    // Page number to the journal offset where that page's bytes start; a page within pagesBefore
    // that is absent here is read from the file.
    QHash<quint32, qint64> records;
    // Mutable because viewRead counts through a const Pages.
    mutable qint64 pagesRead = 0;
};

namespace {

using Pages = JournalView::Pages;

Pages& pagesOf(sqlite3_vfs* vfs) { return *static_cast<Pages*>(vfs->pAppData); }
sqlite3_vfs* baseOf(sqlite3_vfs* vfs) { return pagesOf(vfs).base; }

// The database file as the view shows it.
struct ViewFile {
    // Must come first: SQLite hands the view a buffer of szOsFile bytes as a sqlite3_file*, and
    // viewOf reads that buffer as the whole ViewFile.
    sqlite3_file file;
    const Pages* pages;
    sqlite3_file* database;
    sqlite3_file* journal;
};

ViewFile& viewOf(sqlite3_file* file) { return *reinterpret_cast<ViewFile*>(file); }

void closeSource(sqlite3_file* source) {
    if (!source) return;
    if (source->pMethods) source->pMethods->xClose(source);
    sqlite3_free(source);
}

// The buffer is zeroed, so pMethods stays null unless the base open sets it; closeSource then
// calls xClose only on a file that has methods, and frees it either way.
sqlite3_file* openSource(sqlite3_vfs* base, const QByteArray& path, int kind) {
    auto* source = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!source) return nullptr;
    std::memset(source, 0, size_t(base->szOsFile));
    int opened = 0;
    if (base->xOpen(base, path.constData(), source, SQLITE_OPEN_READONLY | kind, &opened) ==
        SQLITE_OK)
        return source;
    closeSource(source);
    return nullptr;
}

int viewClose(sqlite3_file* file) {
    closeSource(viewOf(file).database);
    closeSource(viewOf(file).journal);
    return SQLITE_OK;
}

// As SQLite reads a file: the part past its end zero-filled, and said so.
int viewRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const ViewFile& view = viewOf(file);
    const Pages& pages = *view.pages;
    auto* out = static_cast<char*>(buffer);
    // Counts requested pages rounded up per read: with 4096-byte pages a 100-byte header read
    // counts 1 and an 8192-byte read counts 2, so one page read twice counts twice.
    pages.pagesRead += (amount + pages.pageBytes - 1) / pages.pageBytes;
    bool cutShort = false;
    while (amount > 0) {
        // Pages are numbered from 1, as in the journal's records: with 4096-byte pages, offset
        // 8192 is page 3 at inPage 0.
        const qint64 page = offset / pages.pageBytes + 1;
        const qint64 inPage = offset % pages.pageBytes;
        const int bytes = int(std::min<qint64>(amount, pages.pageBytes - inPage));
        // Starts as a short read, so a range filled with zeros past pagesBefore is reported as
        // short, as SQLite expects from a read past the end.
        int read = SQLITE_IOERR_SHORT_READ;
        if (page > pages.pagesBefore) {
            std::memset(out, 0, size_t(bytes));
        } else if (const auto record = pages.records.constFind(quint32(page));
                   record != pages.records.cend()) {
            // The record offset points at the page's bytes, so the position within the page is
            // added to it rather than to the file offset.
            read = view.journal->pMethods->xRead(view.journal, out, bytes, *record + inPage);
        } else {
            read = view.database->pMethods->xRead(view.database, out, bytes, offset);
        }
        // A short read from either source does not stop the loop; the later pieces are still read,
        // and the whole read is reported short at the end.
        if (read == SQLITE_IOERR_SHORT_READ)
            cutShort = true;
        else if (read != SQLITE_OK)
            return read;
        out += bytes;
        amount -= bytes;
        offset += bytes;
    }
    return cutShort ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int viewWrite(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int viewTruncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int viewSync(sqlite3_file*, int) { return SQLITE_OK; }

// The size is the page count the playback truncates to, e.g. 10 pages of 4096 bytes give 40960,
// whatever the file's real length.
int viewFileSize(sqlite3_file* file, sqlite3_int64* size) {
    const Pages& pages = *viewOf(file).pages;
    *size = sqlite3_int64(pages.pagesBefore) * pages.pageBytes;
    return SQLITE_OK;
}

// Nothing writes through the view, so it takes no locks.
int viewLock(sqlite3_file*, int) { return SQLITE_OK; }

int viewCheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int viewFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int viewSectorSize(sqlite3_file*) { return 512; }
int viewDeviceCharacteristics(sqlite3_file*) { return 0; }

const sqlite3_io_methods kViewMethods = {
    .iVersion = 1,
    .xClose = viewClose,
    .xRead = viewRead,
    .xWrite = viewWrite,
    .xTruncate = viewTruncate,
    .xSync = viewSync,
    .xFileSize = viewFileSize,
    .xLock = viewLock,
    .xUnlock = viewLock,
    .xCheckReservedLock = viewCheckReservedLock,
    .xFileControl = viewFileControl,
    .xSectorSize = viewSectorSize,
    .xDeviceCharacteristics = viewDeviceCharacteristics,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

// Only the main database goes through the view; any other file SQLite opens uses the base with the
// same buffer, which szOsFile makes large enough for either.
int viewOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const Pages& pages = pagesOf(vfs);
    if (!(flags & SQLITE_OPEN_MAIN_DB))
        return pages.base->xOpen(pages.base, name, file, flags, outFlags);
    ViewFile& view = viewOf(file);
    view.pages = &pages;
    view.database = openSource(pages.base, pages.databasePath, SQLITE_OPEN_MAIN_DB);
    view.journal = openSource(pages.base, pages.journalPath, SQLITE_OPEN_MAIN_JOURNAL);
    if (!view.database || !view.journal) {
        viewClose(file);
        // A null pMethods after a failed open tells SQLite not to call xClose on this file.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    file->pMethods = &kViewMethods;
    if (outFlags) *outFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB;
    return SQLITE_OK;
}

// No journal or log is seen beside the file, and nothing is deleted.
int viewAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    const QByteArray file(name);
    if (file.endsWith("-journal") || file.endsWith("-wal")) {
        *result = 0;
        return SQLITE_OK;
    }
    return baseOf(vfs)->xAccess(baseOf(vfs), name, flags, result);
}

// Every delete fails, so nothing beside the file is removed through the view.
int viewDelete(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }

}  // namespace

JournalView::JournalView(const QString& path, const LeftJournal& journal)
    : m_pages(std::make_unique<Pages>()) {
    Pages& pages = *m_pages;
    pages.base = sqlite3_vfs_find(nullptr);
    // The object's address in hex gives each live view its own name, so two views can be
    // registered at once.
    pages.name = "shouji-journal-view-" + QByteArray::number(quintptr(this), 16);
    pages.databasePath = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    pages.journalPath = pages.databasePath + "-journal";
    pages.pageBytes = journal.pageBytes;
    pages.pagesBefore = journal.pagesBefore;
    pages.records = journal.pageRecords;

    sqlite3_vfs& vfs = pages.vfs;
    vfs.iVersion = 1;
    // One buffer serves either a ViewFile or the base's own file object, so it takes the larger of
    // the two sizes.
    vfs.szOsFile = std::max(int(sizeof(ViewFile)), pages.base->szOsFile);
    vfs.zName = pages.name.constData();
    vfs.pAppData = &pages;
    vfs.xOpen = viewOpen;
    vfs.xDelete = viewDelete;
    vfs.xAccess = viewAccess;
    passSystemCallsBelow<baseOf>(vfs);
    // Registered as not the default, so only a connection that names vfsName() opens through it.
    sqlite3_vfs_register(&vfs, 0);
}

// Any connection opened through the view has to be closed first, since its callbacks read the
// Pages freed here.
JournalView::~JournalView() { sqlite3_vfs_unregister(&m_pages->vfs); }

const char* JournalView::vfsName() const { return m_pages->name.constData(); }

qint64 JournalView::pagesRead() const { return m_pages->pagesRead; }

}  // namespace db
