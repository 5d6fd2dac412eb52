#pragma once

#include <QString>

// "shouji.lock" in the program folder: the running copy of the program holds
// it through the system's file lock (flock) for as long as it runs. The
// system lets go of that lock however the process ends, so what a copy that
// has died left behind keeps no one out, whatever the file holds. An entry of
// that name that cannot serve as a lock (a folder, a file that cannot be
// opened) is moved aside under a name with the time.
class FolderLock {
  public:
    enum class Claim { Held, HeldByAnotherCopy, Unavailable };

    explicit FolderLock(const QString& programFolder);
    ~FolderLock();  // lets go of the lock and removes the file
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Unavailable: no lock can be made here (a folder that cannot be written).
    Claim claim();

  private:
    QString m_folder;
    QString m_path;
    int m_fd = -1;
};
