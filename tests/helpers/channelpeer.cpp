// A stand-in for a start of the module, for the single-instance tests:
//   channelpeer <key> [<command JSON>]
// registers on the channel named by key with the command (a minimal command
// object by default) and prints one line: "instance", "handed-over" or
// "failed". A start that handed over ends with 0, one that failed with 3, as
// the module's own start does. The instance then polls, prints
// "received <base64 of the UTF-8 text>" for every command it receives, and
// ends when its standard input says "quit" or closes, stopping the polling
// thread the way the module does (terminate, bounded wait).
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <cstdio>

#include "app/qinterprocessthread.h"

namespace {
void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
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
        const bool failed = thread->handOverFailed();
        say(failed ? "failed" : "handed-over");
        delete thread;
        return failed ? 3 : 0;
    }
    say("instance");

    QObject::connect(thread, &QInterProcessThread::commandLineReceived, &app,
                     [](const QString& text) { say("received " + text.toUtf8().toBase64()); });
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
    thread->terminate();
    thread->wait(1000);
    delete thread;
    return result;
}
