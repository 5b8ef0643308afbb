#pragma once

#include <QObject>
#include <QString>

#include "veltraxrayglobal.h"

// One sensor head of a hardware unit. The unit owns its sensors (they are its
// children); the module only asks them for their names, which the setup dialog
// lists and which address a single sensor in gotoUnitStatus().
class VELTRAXRAY_CONTRACT_EXPORT VeltraXRaySensor : public QObject
{
    Q_OBJECT
public:
    explicit VeltraXRaySensor(QObject* parent = nullptr);
    ~VeltraXRaySensor() override;

    virtual QString displayName() const = 0;
};
