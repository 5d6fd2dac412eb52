#pragma once

#include <sqlcipher/sqlite3.h>

namespace db {

// Gives an SQLite file system that lies over `below(vfs)` the calls of that
// one which touch no file of its own: path names, libraries, randomness,
// sleep, the time and the last error.
template <sqlite3_vfs* (*below)(sqlite3_vfs*)>
void passSystemCallsBelow(sqlite3_vfs& vfs) {
    vfs.mxPathname = below(&vfs)->mxPathname;
    vfs.xFullPathname = [](sqlite3_vfs* over, const char* name, int bytes, char* out) {
        return below(over)->xFullPathname(below(over), name, bytes, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs* over, const char* name) {
        return below(over)->xDlOpen(below(over), name);
    };
    vfs.xDlError = [](sqlite3_vfs* over, int bytes, char* message) {
        below(over)->xDlError(below(over), bytes, message);
    };
    vfs.xDlSym = [](sqlite3_vfs* over, void* library, const char* symbol) -> void (*)(void) {
        return below(over)->xDlSym(below(over), library, symbol);
    };
    vfs.xDlClose = [](sqlite3_vfs* over, void* library) {
        below(over)->xDlClose(below(over), library);
    };
    vfs.xRandomness = [](sqlite3_vfs* over, int bytes, char* out) {
        return below(over)->xRandomness(below(over), bytes, out);
    };
    vfs.xSleep = [](sqlite3_vfs* over, int microseconds) {
        return below(over)->xSleep(below(over), microseconds);
    };
    vfs.xCurrentTime = [](sqlite3_vfs* over, double* now) {
        return below(over)->xCurrentTime(below(over), now);
    };
    vfs.xGetLastError = [](sqlite3_vfs* over, int bytes, char* message) {
        return below(over)->xGetLastError(below(over), bytes, message);
    };
}

}  // namespace db
