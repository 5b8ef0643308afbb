#pragma once

#include <memory>

#include "syntheticimagegenerator.h"
#include "veltraxraysensor.h"

// One simulated sensor head: its identity (fixed at enumeration, so KRIX may
// read it from any thread), its shoot counter and its image generators.
class SimulatedSensor : public VeltraXRaySensor
{
    Q_OBJECT
public:
    SimulatedSensor(const QString& sensorType, int unitNumber, int sensorNumber, int width, int height,
                    QObject* parent = nullptr);
    ~SimulatedSensor() override;

    QString displayName() const override;

    // 16 hexadecimal digits: what the manual step dialog addresses a unit by.
    QString serial() const { return m_serial; }
    QString sensorSerial() const { return m_sensorSerial; }
    QString firmware() const { return m_firmware; }
    QString technology() const { return m_technology; }
    QString sizeText() const;
    int pixelSizeMicrons() const { return kPixelSizeMicrons; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    int shootCounter() const { return m_shootCounter; }
    void setShootCounter(int value) { m_shootCounter = value; }

    // Built on first use, in the thread that exposes; half size for low
    // resolution.
    const SyntheticImageGenerator& generator(bool lowResolution);

private:
    static constexpr int kPixelSizeMicrons = 20;

    QString m_name;
    QString m_serial;
    QString m_sensorSerial;
    QString m_firmware;
    QString m_technology;
    int m_width;
    int m_height;
    quint32 m_layoutSeed;
    int m_shootCounter;
    std::unique_ptr<SyntheticImageGenerator> m_generator;
    std::unique_ptr<SyntheticImageGenerator> m_lowResolutionGenerator;
};
