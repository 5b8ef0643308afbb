// JSON: parameter files and sidecars as section maps, and the command object that a
// later start hands over through shared memory.
#include <QJsonDocument>

#include "core/hostcommand.h"
#include "core/qveltrahelper.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzSupport::bytes(data, size));
    QVeltraHelper::readJson(document);
    for (const char* key : {"software", "close", "lang", "PATIENT-Nom", "image_path"})
        QVeltraHelper::findCommandValue(document, QLatin1String(key));
    // As the running instance reads it.
    HostCommand::parse(document);
    return 0;
}
