// A stand-in for a start of the module, for the single-instance tests:
//   channelpeer <key> [<command JSON>]
// registers on the channel named by key with the command (a minimal command
// object by default) and prints one line: "instance", "handed-over",
// "no-instance" (a close command found nothing to close) or "failed <reason>".
// A start that handed over ends with 0, one that failed with 3, as the
// module's own start does. The instance then reads the channel and prints
// "received <base64 of the UTF-8 text>" for every command, from the reading
// thread as it takes it; it ends on a close command, or when its standard
// input says "quit" or closes, stopping the thread the way the module does.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <cstdio>

#include "app/qinterprocessthread.h"
#include "app/startup.h"
#include "core/qveltrahelper.h"

namespace {
void say(const QByteArray& line)
{
    // One call per line: lines of two threads never mix.
    const QByteArray whole = line + '\n';
    std::fwrite(whole.constData(), 1, size_t(whole.size()), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fputs("usage: channelpeer <key> [<command JSON>]\n", stderr);
        return 2;
    }
    const QJsonDocument command = args.size() > 2
        ? QJsonDocument::fromJson(args.at(2).toUtf8())
        : QJsonDocument(QJsonArray{QJsonObject{{"software", "channelpeer"}}});

    auto* thread = new QInterProcessThread;
    if (!thread->registerInstance(args.at(1), command)) {
        int code = 0;
        switch (thread->registration()) {
        case QInterProcessThread::Registration::HandedOver: say("handed-over"); break;
        case QInterProcessThread::Registration::NoInstance: say("no-instance"); break;
        default:
            say("failed " + thread->failureMessage().toUtf8());
            code = Startup::HandOverFailedExitCode;
            break;
        }
        delete thread;
        return code;
    }
    say("instance");

    // Direct: printed while the reader holds the command, before the writer
    // learns that it was taken.
    QObject::connect(
        thread, &QInterProcessThread::commandLineReceived, thread,
        [](const QString& text) { say("received " + text.toUtf8().toBase64()); }, Qt::DirectConnection);
    QObject::connect(thread, &QInterProcessThread::commandLineReceived, &app, [&app](const QString& text) {
        if (QVeltraHelper::findCommandValue(QJsonDocument::fromJson(text.toUtf8()), QStringLiteral("close")).toBool())
            app.quit();
    });
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QSocketNotifier notifier(0, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty() || line.trimmed() == "quit")
            app.quit();
    });

    thread->start(QThread::InheritPriority);
    const int result = app.exec();
    Startup::stopChannel(thread);
    delete thread;
    return result;
}
