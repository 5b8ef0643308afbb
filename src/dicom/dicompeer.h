#pragma once

#include <QRegularExpression>
#include <QString>

// Checks of what the user types for a DICOM peer, shared by the settings
// dialog, the outbox and the library: a value that fails is never used.
namespace DicomPeerCheck {

// An application entity title: 1 to 16 characters of printable ASCII, no
// backslash, not only blanks.
inline bool validAeTitle(const QString& title)
{
    if (title.isEmpty() || title.size() > 16 || title.trimmed().isEmpty())
        return false;
    for (const QChar c : title) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

// A host name (letters, digits, hyphens, dots), an IPv4 address (which reads
// as a name of digits) or an IPv6 address.
inline bool validHost(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    // An IPv6 address: hexadecimal groups and colons (an IPv4 tail allowed).
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"));
    if (ipv6.match(host).hasMatch())
        return true;
    static const QRegularExpression name(QStringLiteral(
        "^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return name.match(host).hasMatch();
}

inline bool validPort(int port) { return port >= 1 && port <= 65535; }

} // namespace DicomPeerCheck
