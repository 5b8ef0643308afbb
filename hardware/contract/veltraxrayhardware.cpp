#include "veltraxrayhardware.h"

namespace {
// Units emit statusChanged(hardwareStatus) from their own threads; the type must
// be known by that exact name before the first queued emission, whoever loads
// the contract first (KRIX or a test that only loads a driver).
const int s_hardwareStatusTypeId = qRegisterMetaType<hardwareStatus>("hardwareStatus");
} // namespace

VeltraXRayHardware::VeltraXRayHardware(QObject* parent)
    : QObject(parent)
{
    Q_UNUSED(s_hardwareStatusTypeId);
}

VeltraXRayHardware::~VeltraXRayHardware() = default;

void VeltraXRayHardware::initialize()
{
}

void VeltraXRayHardware::release()
{
}
