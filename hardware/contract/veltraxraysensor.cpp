/*
 * Defines the sensor base class's constructor and destructor; the constructor only hands the
 * parent to QObject.
 */
#include "veltraxraysensor.h"

VeltraXRaySensor::VeltraXRaySensor(QObject* parent)
    : QObject(parent)
{
}

VeltraXRaySensor::~VeltraXRaySensor() = default;
