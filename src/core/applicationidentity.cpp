/*
 * Sets the organisation, web domain, application name and version that Qt uses to place the
 * module's settings and folders; the version text comes from the KRIX_VERSION macro.
 */
#include "core/applicationidentity.h"

#include "core/brand.h"

#include <QCoreApplication>

namespace ApplicationIdentity {

QString organisationDomain()
{
    return QString::fromLatin1(Brand::organisationDomain);
}

void set()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VELTRA"));
    QCoreApplication::setOrganizationDomain(organisationDomain());
    QCoreApplication::setApplicationName(QStringLiteral("KRIX"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KRIX_VERSION));
}

} // namespace ApplicationIdentity
