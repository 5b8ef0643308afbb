#pragma once

#include <QImage>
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
        QString info;       // the rebuilt acquisition text (INI)
        QString message;    // why it was refused
    };

    // Drag-enter: only data that carries URLs.
    static bool acceptsDrag(const QMimeData* data);

    static Result check(const QUrl& url);

    static QString title() { return QStringLiteral("Drag'n'Drop"); }

    // Images up to this many pixels are loaded; sensors deliver a few million.
    static constexpr qint64 maxImagePixels = 64LL * 1024 * 1024;
};
