/*
 * Gives the program one shared memory segment found through a key. On Windows it is a
 * QSharedMemory named by the key; elsewhere it is a System V segment whose key ftok derives from a
 * key file with project id 'Q', the way Qt derives it. find() only looks and classifies what it
 * sees. attach() and create(), which ends in attach(), leave m_data and m_size pointing at the
 * mapped bytes; detach() clears them and runs first in each of those calls. On POSIX systems
 * attach() records the key file's identity, so isCurrent() notices when renewKey() has replaced
 * the file and with it the key.
 */
#include "sharedsegment.h"

#include <QFile>
#include <QSharedMemory>

#ifdef Q_OS_WIN

namespace KrixPlatform {

SharedSegment::SharedSegment(const QString& key, const QString& keyFile)
    : m_key(key)
    , m_keyFile(keyFile)
{
}

SharedSegment::~SharedSegment()
{
    detach();
}

SharedSegment::Found SharedSegment::find() const
{
    // The probe is local, so any attachment it makes ends when find() returns.
    QSharedMemory probe(m_key);
    if (probe.attach(QSharedMemory::ReadOnly))
        return Found::Own; // session-local name: see the header
    return probe.error() == QSharedMemory::NotFound ? Found::None : Found::Error;
}

bool SharedSegment::attach()
{
    detach();
    m_memory = new QSharedMemory(m_key);
    if (!m_memory->attach(QSharedMemory::ReadWrite)) {
        m_error = m_memory->errorString();
        // detach() deletes the failed QSharedMemory, so a failed attach leaves the object empty
        // with only m_error set.
        detach();
        return false;
    }
    m_data = static_cast<char*>(m_memory->data());
    m_size = m_memory->size();
    return true;
}

bool SharedSegment::create(int size)
{
    detach();
    m_memory = new QSharedMemory(m_key);
    if (!m_memory->create(size, QSharedMemory::ReadWrite)) {
        m_error = m_memory->errorString();
        detach();
        return false;
    }
    m_data = static_cast<char*>(m_memory->data());
    m_size = m_memory->size();
    return true;
}

bool SharedSegment::renewKey()
{
    // There is no key file on Windows, so nothing can be renewed.
    return false;
}

int SharedSegment::attachments() const
{
    return -1;
}

bool SharedSegment::isCurrent() const
{
    // With no key file nothing can be replaced, so a held mapping counts as current.
    return m_memory != nullptr;
}

void SharedSegment::removeWhenUnused() {}

void SharedSegment::detach()
{
    delete m_memory;
    m_memory = nullptr;
    m_data = nullptr;
    m_size = 0;
}

} // namespace KrixPlatform

#else

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KrixPlatform {

namespace {

QString systemError(const QString& what)
{
    // Must run right after the failing call, while errno still holds its value.
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

bool ownedByUs(const struct shmid_ds& info)
{
    const uid_t me = ::geteuid();
    // Both the creator and the present owner must be the effective user, so a segment whose owner
    // was merely set to us does not pass.
    return info.shm_perm.cuid == me && info.shm_perm.uid == me;
}

// The key Qt uses for a native key file: ftok with the project id 'Q'. -1 when
// the key file is missing or not a file of ours.
key_t keyOf(const QString& keyFile, struct stat* info)
{
    const QByteArray native = QFile::encodeName(keyFile);
    // A link, a non-regular file or another user's file gives no key, so ftok is never asked about
    // a file that is not ours.
    if (::lstat(native.constData(), info) != 0 || !S_ISREG(info->st_mode) || info->st_uid != ::geteuid())
        return -1;
    return ::ftok(native.constData(), 'Q');
}

} // namespace

SharedSegment::SharedSegment(const QString& key, const QString& keyFile)
    : m_key(key)
    , m_keyFile(keyFile)
{
}

SharedSegment::~SharedSegment()
{
    detach();
}

SharedSegment::Found SharedSegment::find() const
{
    struct stat keyInfo;
    const key_t key = keyOf(m_keyFile, &keyInfo);
    if (key == -1)
        return Found::None;
    // Size 0 and no flags only look the segment up; nothing is created.
    const int id = ::shmget(key, 0, 0);
    if (id == -1) {
        if (errno == ENOENT)
            return Found::None;
        // Refused: there is a segment, and it is not open to us.
        if (errno == EACCES || errno == EPERM)
            return Found::Foreign;
        m_error = systemError(QStringLiteral("shmget"));
        return Found::Error;
    }
    struct shmid_ds info;
    if (::shmctl(id, IPC_STAT, &info) != 0)
        return errno == EACCES || errno == EPERM ? Found::Foreign : Found::Error;
    return ownedByUs(info) ? Found::Own : Found::Foreign;
}

bool SharedSegment::attach()
{
    detach();
    struct stat keyInfo;
    const key_t key = keyOf(m_keyFile, &keyInfo);
    if (key == -1) {
        m_error = QStringLiteral("no key file %1").arg(m_keyFile);
        return false;
    }
    const int id = ::shmget(key, 0, 0);
    struct shmid_ds info;
    if (id == -1 || ::shmctl(id, IPC_STAT, &info) != 0) {
        m_error = systemError(QStringLiteral("no segment"));
        return false;
    }
    if (!ownedByUs(info)) {
        m_error = QStringLiteral("the segment belongs to another user (uid %1)").arg(info.shm_perm.uid);
        return false;
    }
    void* address = ::shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        m_error = systemError(QStringLiteral("shmat"));
        return false;
    }
    // Looked at again now that it is attached: an id names one segment for as
    // long as anybody is attached to it.
    if (::shmctl(id, IPC_STAT, &info) != 0 || !ownedByUs(info) || (info.shm_perm.mode & SHM_DEST)) {
        ::shmdt(address);
        m_error = QStringLiteral("the segment changed while it was attached");
        return false;
    }
    // A segment of ours that others may write (made by an older program):
    // closed to them before anything is read from it.
    if ((info.shm_perm.mode & 077) != 0) {
        // Only the mode changes; the other fields come from the IPC_STAT just made, and a failure
        // of IPC_SET is not checked.
        info.shm_perm.mode = 0600;
        ::shmctl(id, IPC_SET, &info);
    }
    m_id = id;
    m_data = static_cast<char*>(address);
    // Clamped so that a segment larger than INT_MAX bytes still gives a non-negative int size.
    m_size = int(qMin<size_t>(info.shm_segsz, size_t(INT_MAX)));
    // The key file's device and inode when the key was derived; isCurrent() compares against them.
    m_keyDevice = keyInfo.st_dev;
    m_keyInode = keyInfo.st_ino;
    return true;
}

bool SharedSegment::create(int size)
{
    detach();
    const QByteArray native = QFile::encodeName(m_keyFile);
    // O_NOFOLLOW refuses a link at the name; without O_EXCL an existing key file is reused, and
    // keyOf then checks that it is ours.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = systemError(m_keyFile);
        return false;
    }
    ::close(fd);
    struct stat keyInfo;
    const key_t key = keyOf(m_keyFile, &keyInfo);
    if (key == -1) {
        m_error = systemError(QStringLiteral("ftok %1").arg(m_keyFile));
        return false;
    }
    // IPC_EXCL makes this fail with EEXIST when a segment already uses the key, so create() never
    // takes over an existing one.
    if (::shmget(key, size_t(size), IPC_CREAT | IPC_EXCL | 0600) == -1) {
        m_error = systemError(QStringLiteral("shmget"));
        return false;
    }
    return attach();
}

bool SharedSegment::renewKey()
{
    detach();
    // Made beside the old file and renamed over it, so that the new file
    // cannot get the old one's inode (which ftok takes the key from).
    const QString fresh = m_keyFile + QStringLiteral(".new");
    const QByteArray freshNative = QFile::encodeName(fresh);
    ::unlink(freshNative.constData());
    const int fd = ::open(freshNative.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = systemError(fresh);
        return false;
    }
    ::close(fd);
    // On failure the fresh file is removed and the old key file stays in place.
    if (::rename(freshNative.constData(), QFile::encodeName(m_keyFile).constData()) != 0) {
        m_error = systemError(m_keyFile);
        ::unlink(freshNative.constData());
        return false;
    }
    return true;
}

bool SharedSegment::isCurrent() const
{
    if (m_id < 0)
        return false;
    struct shmid_ds info;
    // SHM_DEST is set once IPC_RMID has marked the segment for removal.
    if (::shmctl(m_id, IPC_STAT, &info) != 0 || (info.shm_perm.mode & SHM_DEST))
        return false;
    struct stat keyInfo;
    return ::lstat(QFile::encodeName(m_keyFile).constData(), &keyInfo) == 0
        && (unsigned long long)keyInfo.st_dev == m_keyDevice && (unsigned long long)keyInfo.st_ino == m_keyInode;
}

int SharedSegment::attachments() const
{
    struct shmid_ds info;
    if (m_id < 0 || ::shmctl(m_id, IPC_STAT, &info) != 0)
        return -1;
    return int(info.shm_nattch);
}

void SharedSegment::removeWhenUnused()
{
    if (m_id >= 0)
        ::shmctl(m_id, IPC_RMID, nullptr);
}

void SharedSegment::detach()
{
    if (m_data)
        ::shmdt(m_data);
    m_data = nullptr;
    m_size = 0;
    // The segment itself stays; forgetting m_id makes isCurrent() false and attachments() -1 until
    // the next attach.
    m_id = -1;
}

} // namespace KrixPlatform

#endif
