#pragma once

#include <QString>

// The names Qt files the module's settings and folders under.
namespace ApplicationIdentity {

// Organisation "VELTRA", its web domain, application "KRIX" and the version.
void set();

// The web domain; it names the settings folders on some platforms, so it must
// not change casually.
QString organisationDomain();

} // namespace ApplicationIdentity
