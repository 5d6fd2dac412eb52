/*
 * Installs a pass-through SQLite VFS as the process default so tests can intercept file reads,
 * writes and deletes, and builds CommitCut on top of it to snapshot a database in the middle of a
 * commit. Each file opened through this VFS is a WatchedFile header followed, in the same
 * allocation, by the base VFS's own file object; every io method runs the watch's hooks and then
 * forwards to that object. The System block is owned by the watch and holds the registered vfs,
 * the previous default and a back pointer, which any callback reaches through pAppData. Only
 * connections opened after construction go through the watch; the destructor makes the previous
 * VFS the default again.
 */
#include "sqlitewatch.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <cstring>

#include "platform/db/vfsbelow.h"

// Kept on the heap behind m_system so the registered vfs, and the pAppData pointer that points
// back at this block, keep one address for the whole life of the watch.
struct SqliteFileWatch::System {
    sqlite3_vfs vfs{};
    sqlite3_vfs* base = nullptr;
    SqliteFileWatch* watch = nullptr;
};

namespace {

// The sqlite3_file member must come first so SQLite's file pointer can be reinterpreted as the
// whole header. The base VFS's file object follows right after it, which is why the constructor
// sets szOsFile to the sum of the two sizes. Every hook is skipped when name is null.
struct WatchedFile {
    sqlite3_file file;
    SqliteFileWatch* watch;
    const char* name;
    bool database;
    sqlite3_file* real;
};

WatchedFile& watched(sqlite3_file* file) { return *reinterpret_cast<WatchedFile*>(file); }
sqlite3_file* real(sqlite3_file* file) { return watched(file).real; }
const sqlite3_io_methods& methods(sqlite3_file* file) { return *real(file)->pMethods; }
SqliteFileWatch::System& systemOf(sqlite3_vfs* vfs) {
    return *static_cast<SqliteFileWatch::System*>(vfs->pAppData);
}
sqlite3_vfs* baseOf(sqlite3_vfs* vfs) { return systemOf(vfs).base; }

int fileClose(sqlite3_file* file) { return methods(file).xClose(real(file)); }
// A refused read returns SQLITE_IOERR_READ without touching the base file, so SQLite sees it as a
// failing disk.
int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const WatchedFile& f = watched(file);
    if (f.watch->beforeRead && f.name && !f.watch->beforeRead(f.name, f.database))
        return SQLITE_IOERR_READ;
    return methods(file).xRead(real(file), buffer, amount, offset);
}
// beforeWrite runs before writeFails, and both run before the real write. CommitCut depends on
// that order: it copies the file before the write lands. beforeWrite still runs for a write that
// writeFails then rejects.
int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const WatchedFile& f = watched(file);
    if (f.watch->beforeWrite && f.name) f.watch->beforeWrite(f.name, f.database);
    if (f.watch->writeFails && f.name)
        if (const int error = f.watch->writeFails(f.name, f.database); error != SQLITE_OK)
            return error;
    return methods(file).xWrite(real(file), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return methods(file).xTruncate(real(file), size);
}
int fileSync(sqlite3_file* file, int flags) { return methods(file).xSync(real(file), flags); }
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return methods(file).xFileSize(real(file), size);
}
int fileLock(sqlite3_file* file, int lock) { return methods(file).xLock(real(file), lock); }
int fileUnlock(sqlite3_file* file, int lock) { return methods(file).xUnlock(real(file), lock); }
int fileCheckReservedLock(sqlite3_file* file, int* reserved) {
    return methods(file).xCheckReservedLock(real(file), reserved);
}
int fileControl(sqlite3_file* file, int op, void* argument) {
    return methods(file).xFileControl(real(file), op, argument);
}
int fileSectorSize(sqlite3_file* file) { return methods(file).xSectorSize(real(file)); }
int fileDeviceCharacteristics(sqlite3_file* file) {
    return methods(file).xDeviceCharacteristics(real(file));
}
int fileShmMap(sqlite3_file* file, int region, int bytes, int extend, void volatile** map) {
    return methods(file).xShmMap(real(file), region, bytes, extend, map);
}
int fileShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return methods(file).xShmLock(real(file), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* file) { methods(file).xShmBarrier(real(file)); }
int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
    return methods(file).xShmUnmap(real(file), deleteFlag);
}

// Version 2: files are not mapped into memory, so every read is seen.
const sqlite3_io_methods kWatchedMethods = {
    .iVersion = 2,
    .xClose = fileClose,
    .xRead = fileRead,
    .xWrite = fileWrite,
    .xTruncate = fileTruncate,
    .xSync = fileSync,
    .xFileSize = fileSize,
    .xLock = fileLock,
    .xUnlock = fileUnlock,
    .xCheckReservedLock = fileCheckReservedLock,
    .xFileControl = fileControl,
    .xSectorSize = fileSectorSize,
    .xDeviceCharacteristics = fileDeviceCharacteristics,
    .xShmMap = fileShmMap,
    .xShmLock = fileShmLock,
    .xShmBarrier = fileShmBarrier,
    .xShmUnmap = fileShmUnmap,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

// The base file object sits directly after the header (&f + 1). It is zeroed first so that its
// pMethods is null unless the base open sets it. Our pMethods mirrors the base's: if the base left
// it null, ours is null too, so SQLite does not call the forwarders on a file the base never
// opened.
int watchOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    WatchedFile& f = watched(file);
    f.watch = systemOf(vfs).watch;
    f.name = name;
    // Only the main database file counts as a database; journals, WAL files and temporary files
    // give false.
    f.database = flags & SQLITE_OPEN_MAIN_DB;
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    std::memset(f.real, 0, size_t(baseOf(vfs)->szOsFile));
    const int opened = baseOf(vfs)->xOpen(baseOf(vfs), name, f.real, flags, outFlags);
    file->pMethods = f.real->pMethods ? &kWatchedMethods : nullptr;
    return opened;
}
// The hook runs before the base deletes the file, so CommitCut can still copy a journal that is
// about to disappear.
int watchDelete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    if (systemOf(vfs).watch->beforeDelete) systemOf(vfs).watch->beforeDelete(name);
    return baseOf(vfs)->xDelete(baseOf(vfs), name, syncFolder);
}
int watchAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return baseOf(vfs)->xAccess(baseOf(vfs), name, flags, result);
}

}  // namespace

// sqlite3_vfs_find(nullptr) picks up the current default VFS as the base, before this one replaces
// it. Version 1 needs only the open, delete and access methods set here; db::passSystemCallsBelow
// fills the rest, using baseOf to reach the underlying VFS. The final argument of 1 to
// sqlite3_vfs_register makes this VFS the default.
SqliteFileWatch::SqliteFileWatch() : m_system(std::make_unique<System>()) {
    System& system = *m_system;
    system.base = sqlite3_vfs_find(nullptr);
    system.watch = this;
    sqlite3_vfs& vfs = system.vfs;
    vfs.iVersion = 1;
    vfs.szOsFile = int(sizeof(WatchedFile)) + system.base->szOsFile;
    vfs.zName = "watched";
    vfs.pAppData = &system;
    vfs.xOpen = watchOpen;
    vfs.xDelete = watchDelete;
    vfs.xAccess = watchAccess;
    db::passSystemCallsBelow<baseOf>(vfs);
    sqlite3_vfs_register(&vfs, 1);
}

// The watched VFS is unregistered, and the base is registered again as the default, which puts
// back the VFS that was the default at construction.
SqliteFileWatch::~SqliteFileWatch() {
    sqlite3_vfs_unregister(&m_system->vfs);
    sqlite3_vfs_register(m_system->base, 1);
}

// Only writes into a database file are counted, and the count starts at 1. With write 2, the copy
// is taken just before the second such write. With write 0, the copy is taken when a file ending
// in "-journal" is about to be deleted; chopped(8) removes those 8 characters to give the database
// path. m_taken makes sure only one snapshot is taken.
CommitCut::CommitCut(const QString& into, int write) : m_into(into), m_write(write) {
    m_watch.beforeWrite = [this](const QByteArray& name, bool database) {
        if (database && !m_taken && m_write > 0 && ++m_writes == m_write)
            take(QFile::decodeName(name));
    };
    m_watch.beforeDelete = [this](const QByteArray& name) {
        if (!m_taken && m_write == 0 && name.endsWith("-journal"))
            take(QFile::decodeName(name.chopped(8)));
    };
}

// The old copy is removed first because QFile::copy does not overwrite an existing file. The
// database is copied before its journal. If either copy fails, for example because no journal
// exists, m_taken stays false. In the delete case, the next journal delete tries again; in the
// write case the counter has already passed m_write, so there is no second try.
void CommitCut::take(const QString& database) {
    for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
        QFile::remove(m_into + suffix);
        if (!QFile::copy(database + suffix, m_into + suffix)) return;
    }
    m_taken = true;
}
