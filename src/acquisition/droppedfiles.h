#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QString>
#include <QUrl>

class QMimeData;

// Checks a sidecar (NFO from the rebuild tool, or our own NFT) dropped on the
// main window and prepares it for a new pass through the acquisition output:
// the raw image it names, found beside it, and its acquisition text without the
// parts that are computed again. Only reads; a refused file gets one message for
// a warning box titled title().
//
// Dropped files come from anywhere: only regular files are opened, at most
// ParameterFile::maxSize bytes are read, and the raw image is looked up by its
// bare file name in the sidecar's own folder, whatever path the sidecar holds.
class DroppedFiles
{
public:
    struct Result
    {
        bool accepted = false;
        QImage image;       // the raw image, for imageAndBlackAcquired
        QImage black;       // the dark image named by FileBLACK, found beside the sidecar; null without one
        QString info;       // the rebuilt acquisition text (INI)
        QString message;    // why it was refused
    };

    // Drag-enter: only data that carries URLs.
    static bool acceptsDrag(const QMimeData* data);

    // Reads files and decodes images: run it off the window thread (DropQueue).
    static Result check(const QUrl& url);

    static QString title() { return QStringLiteral("Drag'n'Drop"); }

    // No sensor makes larger images: anything beyond is refused from its
    // header, before a pixel is decoded (a few kilobytes of deflate data can
    // claim gigabytes).
    static constexpr int maxImageSide = 8192;
    static constexpr qint64 maxImagePixels = 64LL * 1000 * 1000;

    // Keys of ACQUISITION that the rebuild tool computes or that name files of
    // the dropped set; a new pass computes them again.
    static const QStringList& recomputedKeys();
};

Q_DECLARE_METATYPE(DroppedFiles::Result)

// Checks dropped sidecars one after the other in a thread of its own and hands
// each result to the window thread (checked), in the order they were dropped.
// The next check starts only once the receiver of checked() has returned, so a
// message box shown for one result holds the rest back, and no more than one
// decoded image waits at a time.
class DropQueue : public QObject
{
    Q_OBJECT
public:
    explicit DropQueue(QObject* parent = nullptr);
    ~DropQueue() override;

    void add(const QList<QUrl>& urls);
    bool isIdle() const { return !m_busy && m_urls.isEmpty(); }

signals:
    void checked(const DroppedFiles::Result& result);
    void idle();

private:
    void next();

    QList<QUrl> m_urls;
    bool m_busy = false;
};
