#pragma once

#include <QString>
#include <QVector>

#include <optional>

// What a unit's answer to ReadParameters (its dataRead JSON text) says about
// one of its sensors: identity, shoot counter, the four internal voltages and
// whether the X-ray generator reports from inside the sensor.
//
// A unit answers for all its sensors at once, one entry per sensor keyed
// "<unit> <sensor>", and an answer need not carry every key: a field the entry
// does not name stays empty here (nullopt), so that whoever shows it can keep
// what an earlier answer said.
struct SensorInformation
{
    struct Voltage
    {
        const char* title; // translatable, in the QVeltraNEV5USetup context
        int millivolts;    // 0 when the entry does not name it
        int nominal;       // millivolts
    };

    QString unitName;
    QString sensorName;
    // TERAN-TERAN2 units carry an FPGA and report its two rails; the others
    // their CPLD and CPU supplies.
    bool fpgaLayout = false;

    std::optional<QString> serial;       // "Serial"
    std::optional<QString> sensorSerial; // "SensorSerial"
    std::optional<QString> firmware;     // "Firmware"
    std::optional<QString> technology;   // "Technology"
    std::optional<QString> size;         // "Size"
    std::optional<QString> shootCounter; // "ShootCounter"
    // USB, sensor, low (CPLD / FPGA low), high (CPU / FPGA high).
    QVector<Voltage> voltages;
    // "Generator" / "Inside", when the entry has a generator object that says.
    std::optional<bool> generatorInside;

    // The name a sensor goes by in a list of units: FPGA units are told apart
    // by their serial rather than by their generic sensor name. Empty when the
    // sensor keeps the name it answers to.
    QString serialAsName() const;

    // The entry for `unit` and `sensor` in `data`; nullopt when the text is no
    // JSON or holds no entry for that sensor (an answer about another one).
    static std::optional<SensorInformation> parse(const QString& data, const QString& unit, const QString& sensor);
};
