/*
 * Implements one simulated sensor head. The constructor derives its name, serials and layout seed
 * from the sensor type and the unit and sensor numbers. Its size text comes from a fixed 20 µm
 * pixel pitch. Two image generators are built lazily and share the one layout seed, so low and
 * full resolution show the same layout. The unit reads this identity for its answers and images,
 * and moves the shoot counter through setShootCounter.
 */
#include "simulatedsensor.h"

#include <algorithm>

// For type "T", unit 1 and sensor 2: name "T #1-2", serial "564C545200010002", sensor serial
// "T-01002", layout seed 7919 + 209458 = 217377, shoot counter 1000 + 74 = 1074.
SimulatedSensor::SimulatedSensor(const QString& sensorType, int unitNumber, int sensorNumber, int width, int height,
                                 QObject* parent)
    : VeltraXRaySensor(parent)
    , m_name(QStringLiteral("%1 #%2-%3").arg(sensorType).arg(unitNumber).arg(sensorNumber))
    // "VLTR" in hexadecimal, then unit and sensor: unique within one library.
    , m_serial(QStringLiteral("564C5452%1%2")
                   .arg(unitNumber, 4, 16, QLatin1Char('0'))
                   .arg(sensorNumber, 4, 16, QLatin1Char('0'))
                   .toUpper())
    , m_sensorSerial(QStringLiteral("%1-%2%3")
                         .arg(sensorType)
                         .arg(unitNumber, 2, 10, QLatin1Char('0'))
                         .arg(sensorNumber, 3, 10, QLatin1Char('0')))
    , m_firmware(QStringLiteral("3.2.7-sim"))
    , m_technology(QStringLiteral("CMOS APS"))
    , m_width(width)
    , m_height(height)
    , m_layoutSeed(quint32(unitNumber) * 7919u + quint32(sensorNumber) * 104729u)
    , m_shootCounter(1000 * unitNumber + 37 * sensorNumber)
{
    setObjectName(m_name);
}

SimulatedSensor::~SimulatedSensor() = default;

QString SimulatedSensor::displayName() const
{
    return m_name;
}

QString SimulatedSensor::sizeText() const
{
    const double mm = kPixelSizeMicrons / 1000.0;
    // At 20 µm per pixel, 1500 x 1200 pixels give "30.0 x 24.0 mm".
    return QStringLiteral("%1 x %2 mm").arg(m_width * mm, 0, 'f', 1).arg(m_height * mm, 0, 'f', 1);
}

const SyntheticImageGenerator& SimulatedSensor::generator(bool lowResolution)
{
    if (lowResolution) {
        // The low-resolution generator takes half the width and height, never below 1 pixel, and
        // the same seed as the full-size one.
        if (!m_lowResolutionGenerator)
            m_lowResolutionGenerator = std::make_unique<SyntheticImageGenerator>(
                std::max(1, m_width / 2), std::max(1, m_height / 2), m_layoutSeed);
        return *m_lowResolutionGenerator;
    }
    if (!m_generator)
        m_generator = std::make_unique<SyntheticImageGenerator>(m_width, m_height, m_layoutSeed);
    return *m_generator;
}
