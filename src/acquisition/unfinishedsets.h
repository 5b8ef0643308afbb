#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

// Sets of the image folder that the rebuild tool never completed: an NFT and
// the raw image it names lie there, but no NFO (the tool was killed by a
// session end or a power cut, or never started). The tool writes the NFO last,
// so a set without one is unfinished whatever else it holds.
class UnfinishedSets : public QObject
{
    Q_OBJECT
public:
    struct Set
    {
        QString nftPath;     // absolute
        QString sensorType;  // SENSOR/Type, the calibration subfolder
        QDateTime written;   // the NFT's last change
    };

    explicit UnfinishedSets(QObject* parent = nullptr);
    ~UnfinishedSets() override;

    // The folder's unfinished sets, by NFT name. Only regular files count; a
    // link is no set of ours. The raw image is looked for beside the NFT, by
    // the file name FileBIN holds.
    static QVector<Set> find(const QString& folder);

    // find() in a thread of its own: a folder of many thousand images (or on a
    // slow share) must not hold the window. found() follows on this object's
    // thread; a scan still running when this object goes is left to end.
    void scan(const QString& folder);
    bool isScanning() const { return m_scanning; }

signals:
    void found(const QString& folder, const QVector<UnfinishedSets::Set>& sets);

private:
    bool m_scanning = false;
};

Q_DECLARE_METATYPE(UnfinishedSets::Set)
Q_DECLARE_METATYPE(QVector<UnfinishedSets::Set>)
