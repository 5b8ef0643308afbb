#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

// The flat-field calibration of a sensor: the average of uniform exposures less
// the average of dark images, checked and written as "ffc.tif" into the sensor
// type's calibration folder, where the rebuild tool finds it (/FFC /CF). A
// record "ffc.ini" beside it says when it was made and from how many images.
class FlatFieldCalibration
{
public:
    // What the checks found; the calibration is usable when problems is empty.
    struct Result {
        QImage image;            // Format_Grayscale16, exposures less darks
        int exposures = 0;
        int darks = 0;
        double mean = 0;         // mean level of the good pixels, in counts
        double spreadPercent = 0; // largest deviation of a block mean from the mean, in %
        qint64 saturatedPixels = 0;
        qint64 deadPixels = 0;    // far below or above the mean (includes saturated)
        QStringList problems;
        bool usable() const { return !image.isNull() && problems.isEmpty(); }
        QString summary() const;
    };

    static constexpr int minimumExposures = 2;
    // A pixel at this level or above is taken as saturated.
    static constexpr int saturationLevel = 65000;
    // The exposure must reach this share of the full scale, and stay below the next.
    static constexpr double minimumLevel = 0.08;
    static constexpr double maximumLevel = 0.85;
    // A pixel off the mean by more than this share is dead (or hot).
    static constexpr double deadDeviation = 0.5;
    // Dead pixels may make up this share of the sensor at most.
    static constexpr double maximumDeadShare = 0.01;
    // Block means (8 × 8 blocks) may depart from the mean by this share at most:
    // more is an exposure that did not cover the sensor evenly.
    static constexpr double maximumBlockSpread = 0.35;

    // Adds one uniform exposure or one dark image; false (with a reason) when it is
    // not a 16-bit grey image of the size of the first one.
    bool addExposure(const QImage& image, QString* error = nullptr);
    bool addDark(const QImage& image, QString* error = nullptr);

    // Adds the raw image of an acquisition sidecar (NFT) as an exposure and its
    // dark image, when it names one, as a dark image. The images are read from
    // beside the sidecar under the file names it stores; the sidecar and the
    // images must be plain files (no link, no FIFO).
    bool addAcquisition(const QString& sidecarPath, QString* error = nullptr);
    // SENSOR/Type of the first acquisition added: it names the calibration folder.
    QString sensorType() const { return m_sensorType; }

    Result compute() const;

    // Writes "ffc.tif" and "ffc.ini" into folder, each replaced at once (a
    // rebuild running meanwhile reads the old file or the new one, never half).
    static bool write(const Result& result, const QString& folder, const QDateTime& when, QString* error);

    // "made <when> from <n> exposures and <m> dark images" from the record beside
    // a calibration file, or an empty text when there is none.
    static QString recordText(const QString& calibrationFile);

private:
    bool add(QVector<quint32>& sum, int& count, const QImage& image, QString* error);

    int m_width = 0;
    int m_height = 0;
    QVector<quint32> m_exposureSum;
    QVector<quint32> m_darkSum;
    int m_exposures = 0;
    int m_darks = 0;
    qint64 m_saturatedInExposures = 0;
    QString m_sensorType;
};
