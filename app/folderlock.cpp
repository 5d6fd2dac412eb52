#include "app/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "platform/ui/seam.h"

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Opens `path` as it stands (a link is not followed, a pipe does not wait).
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// A lock of our own, made new: nothing else can have this file's name.
int createLock(const QString& path) {
    return ::open(nativePath(path).constData(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
}

// An existing lock, read-only where it may not be written (the flock does
// not need writing).
int openLock(const QString& path) {
    int fd = ::open(nativePath(path).constData(), O_RDWR | kOpenFlags);
    if (fd < 0 && errno == EACCES) fd = ::open(nativePath(path).constData(), O_RDONLY | kOpenFlags);
    return fd;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `fd` is still the file named `path`: a copy that was ending may
// have removed it between our open and our lock.
bool isStillAt(int fd, const QString& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(nativePath(path).constData(), &named) == 0 &&
           sameFile(opened, named);
}

// Only a regular file can be a lock that a copy made; a second name of one
// (a hard link) may be any file of the disk, the database among them.
bool canBeALock(const struct stat& entry) { return S_ISREG(entry.st_mode) && entry.st_nlink == 1; }

// How the system's list of locks names the files of `folder`'s file system.
// Its locks are all in the list only on this machine's own disks and memory:
// on a network or cluster file system (or one served by a program) a copy on
// another machine may hold a lock that the list does not show. Most of them
// are named by the device and inode that stat gives; btrfs gives each
// subvolume a device of its own, which the list does not use.
enum class LockNames { Unknown, ByDeviceAndInode, ByInode };

LockNames lockNamesIn(const QString& folder) {
    struct statfs fs {};
    if (::statfs(nativePath(folder).constData(), &fs) != 0) return LockNames::Unknown;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0xF2F52010:  // f2fs
        case 0x2FC12FC1:  // zfs
        case 0x3153464A:  // jfs
        case 0x52654973:  // reiserfs
        case 0x01021994:  // tmpfs
        case 0x858458F6:  // ramfs
        case 0x4D44:      // vfat
        case 0x2011BAB0:  // exfat
        case 0x7366746E:  // ntfs3
            return LockNames::ByDeviceAndInode;
        case 0x9123683E:  // btrfs
            return LockNames::ByInode;
        default:
            return LockNames::Unknown;
    }
}

// This process sees every process of the machine, and so every lock in the
// list: inside a container, a copy started outside it and its lock are
// hidden. The machine's own process namespace has a fixed number.
bool seesEveryProcess() {
    char target[64] = {};
    const ssize_t size = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
    return size > 0 && QByteArrayView(target, size) == "pid:[4026531836]";
}

// A line of the list names `entry`'s file: "1: FLOCK  ADVISORY  WRITE 4321
// fe:00:10953927 0 EOF", the device's major and minor number in hexadecimal
// and the inode in decimal.
bool namesFile(const QByteArray& line, const struct stat& entry, LockNames names) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (!fields.contains("FLOCK")) return false;
    const QByteArray device =
        QByteArray::number(major(entry.st_dev), 16).rightJustified(2, '0') + ':' +
        QByteArray::number(minor(entry.st_dev), 16).rightJustified(2, '0') + ':';
    const QByteArray inode = ':' + QByteArray::number(quint64(entry.st_ino));
    for (const QByteArray& field : fields)
        if (field.endsWith(inode) && field.count(':') == 2 &&
            (names == LockNames::ByInode || field == device + inode.mid(1)))
            return true;
    return false;
}

// Whether a running copy may hold the flock of `entry`, a file of `folder`
// that we may not open: the system's list of locks names the file of every
// flock. Where the list cannot be read or may not show every holder, a
// holder cannot be ruled out.
bool mayBeHeld(const QString& folder, const struct stat& entry) {
    const LockNames names = lockNamesIn(folder);
    if (names == LockNames::Unknown || !seesEveryProcess()) return true;
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly)) return true;
    for (const QByteArray& line : list.readAll().split('\n'))
        if (namesFile(line, entry, names)) return true;
    return false;
}

// The program folder itself, locked while a copy claims the lock: two copies
// starting together never move each other's lock, nor one that the other
// has just taken.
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

// Moves `entry`, found at `path`, aside. False when it stays where it is. An
// entry that is gone or another one by now was changed by a copy starting
// with us.
bool moveAside(const QString& path, const struct stat& entry) {
    struct stat now {};
    if (::lstat(nativePath(path).constData(), &now) != 0) return errno == ENOENT;
    if (!sameFile(now, entry)) return true;
    return ::rename(nativePath(path).constData(), nativePath(asidePath(path)).constData()) == 0;
}

// The process id of the holder, for a person looking; the lock is the flock.
// Written only into a file that is nothing but our lock.
void writeOwner(int fd, bool madeNew) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !canBeALock(info) || info.st_uid != ::geteuid()) return;
    const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n';
    if (!madeNew && ::ftruncate(fd, 0) != 0) return;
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

std::optional<FolderLock::Claim> FolderLock::moveAsideOrEnd(const struct stat& entry) {
    if (moveAside(m_path, entry)) return std::nullopt;
    return Claim::Unavailable;
}

int FolderLock::openExisting(std::optional<Claim>* outcome) {
    struct stat entry {};
    if (::lstat(nativePath(m_path).constData(), &entry) != 0) {
        if (errno != ENOENT) *outcome = Claim::Unavailable;
        return -1;
    }
    if (!S_ISREG(entry.st_mode)) {
        *outcome = moveAsideOrEnd(entry);
        return -1;
    }
    const int fd = openLock(m_path);
    // An entry gone or no longer a file was changed meanwhile: look again.
    if (fd >= 0 || errno == ENOENT || errno == ELOOP || errno == EISDIR || errno == ENXIO)
        return fd;
    if (errno != EACCES && errno != EPERM)
        *outcome = Claim::Unavailable;
    else if (mayBeHeld(m_folder, entry))
        *outcome =
            entry.st_uid != ::geteuid() ? Claim::HeldByAnotherUser : Claim::HeldByAnotherCopy;
    else
        *outcome = moveAsideOrEnd(entry);  // held by no one, it is no lock
    return -1;
}

FolderLock::Claim FolderLock::claim() {
    FolderGuard guard(m_folder);
    // A few rounds: each one either ends or follows a change that another
    // copy made meanwhile.
    for (int round = 0; round < 8; ++round) {
        int fd = createLock(m_path);
        const bool madeNew = fd >= 0;
        if (!madeNew) {
            if (errno != EEXIST) return Claim::Unavailable;
            std::optional<Claim> outcome;
            fd = openExisting(&outcome);
            if (outcome) return *outcome;
            if (fd < 0) continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Claim::HeldByAnotherCopy : Claim::Unavailable;
        }
        struct stat opened {};
        const bool inPlace = isStillAt(fd, m_path) && ::fstat(fd, &opened) == 0;
        if (!inPlace || !canBeALock(opened)) {
            ::close(fd);
            if (!inPlace) continue;
            if (auto outcome = moveAsideOrEnd(opened)) return *outcome;
            continue;
        }
        writeOwner(fd, madeNew);
        m_fd = fd;
        return Claim::Held;
    }
    return Claim::Unavailable;
}
