// XML section maps: parameter files (document type "PARAM") and dropped sidecars (any root).
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = ParameterFile::decodeUtf8(FuzzSupport::bytes(data, size));
    QVeltraHelper::readXml(text, QStringLiteral("PARAM"));
    QVeltraHelper::readXml(text, QString());
    return 0;
}
