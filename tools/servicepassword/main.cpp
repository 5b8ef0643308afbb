// krix-service-password: reads a new service password from the first line of
// standard input and prints the lines to put into the shared settings file,
// so that the password itself is never stored and never on a command line.

#include "core/servicepassword.h"

#include <QByteArray>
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
                 "usage: krix-service-password [--iterations N]\n"
                 "Reads the new service password from the first line of standard input and prints\n"
                 "the lines for the system-wide KRIX.ini (section [Service]). N: %d to %d, default %d.\n",
                 kMinimumIterations, ServicePassword::maximumIterations, ServicePassword::defaultIterations);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int iterations = ServicePassword::defaultIterations;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc) {
            bool ok = false;
            iterations = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || iterations < kMinimumIterations || iterations > ServicePassword::maximumIterations)
                return usage();
        } else {
            return usage();
        }
    }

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
    const QByteArray hash = ServicePassword::hashLine(password, iterations).toLatin1();
    std::printf("[Service]\nPasswordHash=%s\n", hash.constData());
    return 0;
}
