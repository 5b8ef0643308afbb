// The hand-over of KRIX's launcher compiled straight into one executable that
// loads Qt Core only, without the shared launcher library: the same steps as
// KRIX's entry up to registerInstance (switch names, command object from the
// command line, the module's segment key). bench_instance times it beside the
// real KRIX, which shows what loading libkrixlaunch.so adds.
//
// Exit code: 0 handed over, 2 hand-over failed, 3 no instance was running (this
// process would have had to become it).

#include "app/qinterprocessthread.h"
#include "core/qveltrahelper.h"
#include "app/startup.h"
#include "platform/platform.h"

#include <QJsonDocument>

int main(int argc, char** argv)
{
    Startup::registerSwitchNames();
    const QJsonDocument command = QVeltraHelper::parseCommandLine(Platform::commandLineArguments(argc, argv));

    QInterProcessThread channel;
    if (channel.registerInstance(Startup::segmentKey(), command))
        return 3;
    return channel.handOverFailed() ? 2 : 0;
}
