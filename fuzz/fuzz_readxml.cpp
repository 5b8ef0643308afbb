// XML section maps: parameter files (document type "PARAM") and dropped sidecars
// (any root), from the input's bytes as the parameter-file reading decodes them.
// A reading that stops early always says why.
#include <cstdlib>

#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "core/sectionmaps.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QString text = ParameterFile::decodeUtf8(bytes);
    QString problem;
    const QVeltraSectionMap sections = SectionMaps::readXml(text, QStringLiteral("PARAM"), &problem);
    // The reason-giving reading and the plain one agree.
    if (sections != QVeltraHelper::readXml(text, QStringLiteral("PARAM")))
        std::abort();
    QVeltraHelper::readXml(text, QString());
    const ParameterFile::Decoded decoded = ParameterFile::decodeXml(bytes);
    if (decoded.problem.isEmpty())
        SectionMaps::readXml(decoded.text, QStringLiteral("PARAM"), &problem);
    return 0;
}
