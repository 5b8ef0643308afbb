// Style sheets with a "{{ $name=value }}" block of variables, from the style folder
// or the style resource file beside the program.
#include "core/qveltrahelper.h"
#include "fuzzsupport.h"

namespace {
int g_messages = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    // Recorded instead of shown: a message box would wait for a click.
    QVeltraHelper::setMessageReporter([](const QString& message) { g_messages += message.size() > 0; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString text = FuzzSupport::utf8(data, size);
    QVeltraHelper::substituteVariables(text);
    return 0;
}
