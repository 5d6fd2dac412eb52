#include "app/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/ui/seam.h"

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Opens `path` as it stands (a link is not followed, a pipe does not wait);
// read-only where the file may not be written.
int openEntry(const QString& path) {
    const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(nativePath(path).constData(), O_RDWR | flags, 0666);
    if (fd < 0 && errno == EACCES) fd = ::open(nativePath(path).constData(), O_RDONLY | flags);
    return fd;
}

bool isRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// True when `fd` is still the file named `path`: a copy that was ending may
// have removed it between our open and our lock.
bool isStillAt(int fd, const QString& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(nativePath(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// What an open of the lock's name fails with when the entry itself cannot
// serve as a lock: a folder, a link, a file that may not be read, a socket.
bool isUnusableEntry(int error) {
    return error == EACCES || error == EPERM || error == EISDIR || error == ELOOP ||
           error == ENXIO || error == EOPNOTSUPP;
}

// An entry that can serve as the lock: a regular file that opens.
bool servesAsLock(const QString& path) {
    const int fd = openEntry(path);
    if (fd < 0) return false;
    const bool regular = isRegularFile(fd);
    ::close(fd);
    return regular;
}

// The program folder itself, locked while a starting copy moves an entry
// aside: two copies starting together never move each other's lock.
class FolderGuard {
  public:
    explicit FolderGuard(const QString& folder)
        : m_fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~FolderGuard() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

  private:
    int m_fd;
};

QString asidePath(const QString& path) {
    const QString stamp = ui::Today().toString(QStringLiteral("yyyyMMdd")) +
                          ui::TimeOfDay().toString(QStringLiteral("HHmmss"));
    QString aside = path + QLatin1Char('-') + stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QLatin1Char('-') + stamp + QLatin1Char('-') + QString::number(n);
    return aside;
}

// False when the entry stays where it is. An entry that is gone or serves
// as a lock by now was made anew by a copy starting with us.
bool moveAside(const QString& folder, const QString& path) {
    FolderGuard guard(folder);
    struct stat info {};
    if (::lstat(nativePath(path).constData(), &info) != 0) return errno == ENOENT;
    if (servesAsLock(path)) return true;
    return ::rename(nativePath(path).constData(), nativePath(asidePath(path)).constData()) == 0;
}

// The process id of the holder, for a person looking; the lock is the flock.
void writeOwner(int fd) {
    const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, owner.constData(), owner.size(), 0);
}

}  // namespace

FolderLock::FolderLock(const QString& programFolder)
    : m_folder(programFolder),
      m_path(QDir(programFolder).filePath(QStringLiteral("shouji.lock"))) {}

FolderLock::~FolderLock() {
    if (m_fd < 0) return;
    if (isStillAt(m_fd, m_path)) ::unlink(nativePath(m_path).constData());
    ::close(m_fd);
}

FolderLock::Claim FolderLock::claim() {
    // A few rounds: each one either ends or follows a change that another
    // copy made meanwhile.
    for (int round = 0; round < 8; ++round) {
        const int fd = openEntry(m_path);
        if (fd < 0 && !isUnusableEntry(errno)) return Claim::Unavailable;
        if (fd < 0 || !isRegularFile(fd)) {
            if (fd >= 0) ::close(fd);
            if (!moveAside(m_folder, m_path)) return Claim::Unavailable;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Claim::HeldByAnotherCopy : Claim::Unavailable;
        }
        if (!isStillAt(fd, m_path)) {
            ::close(fd);
            continue;
        }
        writeOwner(fd);
        m_fd = fd;
        return Claim::Held;
    }
    return Claim::Unavailable;
}
