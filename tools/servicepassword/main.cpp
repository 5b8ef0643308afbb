// krix-service-password: reads a new service password from the first line of
// standard input and writes its hash to the service password file beside the
// system-wide settings, so that the password itself is never stored and never on
// a command line. Run by root (an administrator on Windows): KRIX believes the
// file only when nobody else can have written it.

#include "core/servicepassword.h"
#include "platform/adminfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr int kMinimumIterations = 10000;

int usage()
{
    std::fprintf(stderr,
                 "usage: krix-service-password [--iterations N] [--file PATH | --print]\n"
                 "Reads the new service password from the first line of standard input and writes its\n"
                 "hash to the service password file beside the system-wide settings (as root), or to\n"
                 "PATH; --print only prints the hash line. N: %d to %d, default %d.\n",
                 kMinimumIterations, ServicePassword::maximumIterations, ServicePassword::defaultIterations);
    return 2;
}

QString defaultPath()
{
    const QSettings shared(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("VELTRA"),
                           QStringLiteral("KRIX"));
    return ServicePassword::hashFilePath(shared.fileName());
}

} // namespace

int main(int argc, char** argv)
{
    int iterations = ServicePassword::defaultIterations;
    bool printOnly = false;
    QString path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc) {
            bool ok = false;
            iterations = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || iterations < kMinimumIterations || iterations > ServicePassword::maximumIterations)
                return usage();
        } else if (std::strcmp(argv[i], "--file") == 0 && i + 1 < argc && !printOnly) {
            path = QFile::decodeName(argv[++i]);
        } else if (std::strcmp(argv[i], "--print") == 0 && path.isEmpty()) {
            printOnly = true;
        } else {
            return usage();
        }
    }
    if (!printOnly && path.isEmpty())
        path = defaultPath();

    std::string line;
    if (!std::getline(std::cin, line)) {
        std::fprintf(stderr, "krix-service-password: no password on standard input\n");
        return 1;
    }
    // Only the line end goes: blanks belong to the password, which is compared whole.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty()) {
        std::fprintf(stderr, "krix-service-password: the password must not be empty\n");
        return 1;
    }

    const QString password = QString::fromLocal8Bit(line.data(), int(line.size()));
    std::fill(line.begin(), line.end(), '\0');
    const QString hash = ServicePassword::hashLine(password, iterations);
    if (printOnly) {
        std::printf("%s\n", hash.toLatin1().constData());
        return 0;
    }

    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!Platform::writeAdministratorFile(path, ServicePassword::hashFileContent(hash), &error)) {
        std::fprintf(stderr, "krix-service-password: %s\n", qUtf8Printable(error));
        return 1;
    }
    std::printf("The service password is set in %s.\n", qUtf8Printable(QDir::toNativeSeparators(path)));
    return 0;
}
