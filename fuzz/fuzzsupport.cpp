#include "fuzzsupport.h"

#include "core/qveltrahelper.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>

// Qt 5.15's JSON parser leaks the earlier value of a key that an object repeats
// when that value is an object or array ('{"a":[1],"a":2}' loses the array). The
// parser is Qt's, not ours, and the loss is bounded by the text; the leak checker
// is told to ignore what the parser allocates, while everything our code allocates
// from the document it returns is still checked. The definition here takes the
// place of Qt's for the calls of this program and hands over to the real one.
QJsonDocument QJsonDocument::fromJson(const QByteArray& json, QJsonParseError* error)
{
    using Parse = QJsonDocument (*)(const QByteArray&, QJsonParseError*);
    static const Parse qtParse = reinterpret_cast<Parse>(
        dlsym(RTLD_NEXT, "_ZN13QJsonDocument8fromJsonERK10QByteArrayP15QJsonParseError"));
    if (!qtParse) {
        std::fprintf(stderr, "fuzz: QJsonDocument::fromJson not found in Qt\n");
        std::abort();
    }
    __lsan::ScopedDisabler ignoreQtParserLeaks;
    return qtParse(json, error);
}

namespace FuzzSupport {

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

QTemporaryDir& scratch()
{
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz: no scratch folder: %s\n", qPrintable(folder.errorString()));
        std::abort();
    }
    return folder;
}

} // namespace

void initialise()
{
    static int argc = 1;
    static char name[] = "krixfuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives as long as the process
    qInstallMessageHandler(quietMessages);
}

void registerSwitchNames()
{
    QVeltraHelper::singleValueSwitchNames() = QStringList{QStringLiteral("test"), QStringLiteral("restart")};
    QVeltraHelper::pairValueSwitchNames() = QStringList{QStringLiteral("output_format")};
}

QString utf16(const uint8_t* data, size_t size)
{
    QString text(int(size / 2), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(ushort(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

QString scratchPath(const QString& fileName)
{
    return scratch().filePath(fileName);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace FuzzSupport
