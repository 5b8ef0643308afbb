#pragma once

#include <QString>

class QSharedMemory;

namespace KrixPlatform {

// The named shared memory segment of the single-instance channel.
//
// On Unix it is the System V segment that Qt's QSharedMemory would use for a
// native key: the key is ftok() of a key file with the project id 'Q'. Unlike
// QSharedMemory it never makes or removes the key file behind the caller's
// back, creates the segment for its owner alone (0600) and attaches only a
// segment whose creator and owner is the current user: a segment of anybody
// else at the same key is reported, never read or written.
//
// On Windows it is Qt's QSharedMemory with the key: Qt names the file mapping
// without a "Global\" prefix, so the name lives in the user's session and no
// other session's process can have made it; there is no owner to check.
class SharedSegment
{
public:
    // keyFile: Unix; key: Windows.
    SharedSegment(const QString& key, const QString& keyFile);
    ~SharedSegment(); // detaches; the segment stays
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;

    enum class Found {
        None,    // no segment at the key (or no key file)
        Own,     // a segment of this user
        Foreign, // a segment made or owned by another user
        Error
    };
    // Looks at the segment named by the key without attaching it.
    Found find() const;

    // Attaches the segment of this user at the key; false (with errorString)
    // for none or one of somebody else.
    bool attach();
    // Makes the key file when missing and a new segment of `size` bytes, 0600;
    // false when a segment already sits at the key.
    bool create(int size);
    // Replaces the key file by a new file, which gives a new key: the way out
    // when somebody else's segment sits at ours. Only the instance may do it.
    bool renewKey();

    bool isAttached() const { return m_data != nullptr; }
    // Processes attached to the segment, this one included; -1 where the
    // system does not tell (Windows).
    int attachments() const;
    char* data() const { return m_data; }
    int size() const { return m_size; }

    // Whether the attached segment is still the one the key file names: false
    // when the key file was removed or replaced, or the segment was removed.
    bool isCurrent() const;
    // The segment goes once its last process has detached.
    void removeWhenUnused();
    void detach();

    QString errorString() const { return m_error; }

private:
    QString m_key;
    QString m_keyFile;
    mutable QString m_error;
    char* m_data = nullptr;
    int m_size = 0;
#ifdef Q_OS_WIN
    QSharedMemory* m_memory = nullptr;
#else
    int m_id = -1;
    unsigned long long m_keyDevice = 0;
    unsigned long long m_keyInode = 0;
#endif
};

} // namespace KrixPlatform
