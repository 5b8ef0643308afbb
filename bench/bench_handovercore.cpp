// What a second start would cost if the hand-over ran in a program that loads
// Qt Core only: the same steps as KRIX's entry before it builds its application
// (switch names, command object from the command line, registerInstance with
// the module's segment key), built from the module's own sources without the
// GUI libraries. bench_instance times it beside the real KRIX.
//
// Exit code: 0 handed over, 2 hand-over failed, 3 no instance was running (this
// process would have had to become it).

#include "app/qinterprocessthread.h"
#include "app/qveltrahelper.h"

#include <QJsonDocument>
#include <QStringList>

int main(int argc, char** argv)
{
    QVeltraHelper::singleValueSwitchNames() << QStringLiteral("test") << QStringLiteral("restart");
    QVeltraHelper::pairValueSwitchNames() << QStringLiteral("output_format");
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QJsonDocument command = QVeltraHelper::parseCommandLine(arguments);

    QInterProcessThread channel;
    if (channel.registerInstance(QStringLiteral("9f976c75-59c8-996f-6274-0281d4021f85"), command))
        return 3;
    return channel.handOverFailed() ? 2 : 0;
}
