#pragma once

#include <QtGlobal>

// The unit and sensor base classes live in one shared library of their own,
// VeltraXRayContract, beside KRIX and the driver. Its build defines
// VELTRAXRAY_CONTRACT_BUILD; KRIX and every driver import the classes.
#if defined(VELTRAXRAY_CONTRACT_BUILD)
#  define VELTRAXRAY_CONTRACT_EXPORT Q_DECL_EXPORT
#else
#  define VELTRAXRAY_CONTRACT_EXPORT Q_DECL_IMPORT
#endif

// A driver library defines VELTRAXRAY_HARDWARE_BUILD to export its four entry
// points. The module never links them: it resolves them by name at run time.
#if defined(VELTRAXRAY_HARDWARE_BUILD)
#  define VELTRAXRAY_HARDWARE_EXPORT extern "C" Q_DECL_EXPORT
#endif
