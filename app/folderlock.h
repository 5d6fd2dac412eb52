#pragma once

#include <QString>
#include <optional>

struct stat;

// "shouji.lock" in the program folder: the running copy of the program holds
// it through the system's file lock (flock) for as long as it runs. The
// system lets go of that lock however the process ends, so what a copy that
// has died left behind keeps no one out, whatever the file holds. An entry of
// that name that can never be a lock (a folder, a link, a second name of a
// file, a device or pipe) is moved aside under a name with the time, as is a
// file that we may not open (another user's lock, say) while no process
// holds it. One that a process may hold, as far as the system's list of locks
// tells, is left alone and keeps us out.
class FolderLock {
  public:
    enum class Claim { Held, HeldByAnotherCopy, HeldByAnotherUser, Unavailable };

    explicit FolderLock(const QString& programFolder);
    ~FolderLock();  // lets go of the lock and removes the file
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // HeldByAnotherUser: the lock is a file of another user that we may not
    // open, and a process may hold it. Unavailable: no lock can be made here
    // (a folder that cannot be written).
    Claim claim();

  private:
    // The existing entry of the lock's name, opened for the flock; or -1,
    // with `outcome` set when the claim ends, empty when the entry changed or
    // was moved aside and the claim looks again.
    int openExisting(std::optional<Claim>* outcome);
    // Empty once `entry` has been moved aside (or changed meanwhile).
    std::optional<Claim> moveAsideOrEnd(const struct stat& entry);

    QString m_folder;
    QString m_path;
    int m_fd = -1;
};
