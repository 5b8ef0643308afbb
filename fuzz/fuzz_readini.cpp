// INI section maps: parameter files (UTF-16), sidecars and the drivers' acquisition texts.
#include <cstdio>
#include <cstdlib>

#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "fuzzsupport.h"

namespace {

// A map read from INI text is written back as the NFT; reading that again must give
// the same map, or a sidecar would change on its way through the module.
void checkRoundTrip(const QVeltraSectionMap& sections)
{
    const QString written = QVeltraHelper::writeIni(sections);
    if (QVeltraHelper::readIni(written) != sections) {
        std::fprintf(stderr, "readIni(writeIni(map)) differs from map:\n%s\n", qPrintable(written));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkRoundTrip(QVeltraHelper::readIni(FuzzSupport::utf8(data, size)));
    checkRoundTrip(QVeltraHelper::readIni(FuzzSupport::utf16(data, size)));
    QVeltraHelper::readIni(ParameterFile::decodeUtf16(FuzzSupport::bytes(data, size)));
    return 0;
}
