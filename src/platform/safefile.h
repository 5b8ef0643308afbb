#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Writes one file so that nothing else is ever written through its name and a
// reader never finds half of it there.
//
// open() creates a fresh file under a unique temporary name in the final
// file's folder, exclusively and without following a link (a name planted by
// another user of a shared folder makes the creation fail and another name is
// drawn). Its permissions are what the process's umask and the folder give
// (a default ACL, the set-group bit): nothing is set afterwards. commit()
// writes out what is still buffered, checks every byte, syncs the file to the
// disk, closes it and renames it over the final name. A rename replaces a link
// under that name itself, never the file the link points at.
// The folder is held open from open() to commit(): the file lands in that
// folder even when it is moved or its path is made to point elsewhere
// meanwhile, and nothing is left behind in it on failure. When anything
// fails, no final file is made and the temporary one is removed.
//
// Unlike QSaveFile (whose commit can report success when the last buffered
// bytes could not be written on a full disk), a write error is never lost: it
// fails the write or the commit that meets it.
//
// The device is seekable, so image writers that go back to patch a header
// (TIFF) can use it.
class SafeFile : public QIODevice
{
    Q_OBJECT
public:
    explicit SafeFile(const QString& finalPath, QObject* parent = nullptr);
    ~SafeFile() override; // an uncommitted file is discarded

    QString finalPath() const { return m_finalPath; }
    // The temporary file while open; empty otherwise.
    QString temporaryPath() const;

    // Only WriteOnly is supported (other flags are ignored but for Append and
    // ReadOnly, which fail).
    bool open(OpenMode mode = WriteOnly) override;
    // Renames the complete file over the final name. False when any byte could
    // not be written or the file could not be synced or renamed; errorString()
    // says why and nothing is left behind.
    bool commit();
    // Throws what was written away.
    void discard();

    // After the rename the folder is synced too, so that the new name survives
    // a power cut. Several files written into one folder in a row need that only
    // once: the last one's sync carries the renames before it.
    void setFolderSync(bool sync) { m_folderSync = sync; }

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;
    void close() override; // the same as discard() when not committed

    // The whole file in one go.
    static bool writeFile(const QString& finalPath, const QByteArray& bytes, QString* error = nullptr);

    // The final name a temporary file name of ours stands for
    // ("<final name>.<10 letters or digits>.tmp"), or an empty text when the
    // name is not one open() draws. A process killed between open() and
    // commit() leaves such a file behind.
    static QString finalNameOfTemporary(const QString& fileName);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool flushBuffer();
    bool writeOut(const char* data, qint64 size);
    void fail(const QString& what, int error);
    void removeTemporary();

    QString m_finalPath;
    QString m_folderPath;
    QString m_finalName;
    QString m_temporaryName;
    int m_folder = -1; // the folder's handle while open (POSIX: a descriptor)
    QByteArray m_buffer;
    qint64 m_written = 0; // bytes the file has on disk (end of the data, seeks aside)
    bool m_failed = false;
    bool m_folderSync = true;
    int m_fd = -1;
};
