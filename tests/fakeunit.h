#pragma once

// A hardware unit of the test's own, living in the test's thread: it does
// nothing by itself, notes every request it hears, and the test makes it
// report statuses and deliver images by emitting its signals.

#include <QList>
#include <QPair>
#include <QVector>

#include "veltraxrayhardware.h"

class FakeSensor : public VeltraXRaySensor
{
public:
    explicit FakeSensor(QObject* parent) : VeltraXRaySensor(parent) {}
    QString displayName() const override { return QStringLiteral("Fake sensor #1"); }
};

class FakeUnit : public VeltraXRayHardware
{
public:
    explicit FakeUnit(bool withSensor = true)
    {
        if (withSensor)
            m_sensors << new FakeSensor(this);
    }

    void initialize() override { ++initialised; }
    QString displayName() const override { return QStringLiteral("Fake unit"); }
    QVector<VeltraXRaySensor*>& sensors() override { return m_sensors; }
    void setParameter(QString name, QVariant value) override { parameters << qMakePair(name, value); }
    void gotoStatus(hardwareStatus status) override { requests << int(status); }
    void gotoUnitStatus(QString, hardwareStatus status) override { requests << int(status); }

    // As the unit would report it.
    void report(hardwareStatus status) { emit statusChanged(status); }
    void deliver(const QImage& image, const QString& info) { emit imageAcquired(image, info); }

    int initialised = 0;
    QList<int> requests;
    QList<QPair<QString, QVariant>> parameters;

private:
    QVector<VeltraXRaySensor*> m_sensors;
};
