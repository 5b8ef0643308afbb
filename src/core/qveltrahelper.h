#pragma once

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A key map: key → value, ordered by key (case-sensitive).
typedef QMap<QString, QVariant> QVeltraKeyMap;
// A section map: section name → key map. The in-memory form of INI, XML and
// JSON parameter texts, of the acquisition information and of the records.
typedef QMap<QString, QVeltraKeyMap> QVeltraSectionMap;

// Static, stateless helpers: command line, section-map readers and writers,
// variable substitution, languages, flags, style sheets, base directory.
// The implementation is split by concern:
//   commandline.cpp     parseCommandLine, findCommandValue, normalizeLanguage
//   sectionmaps.cpp     readIni, writeIni, readJson, readXml
//   stylevariables.cpp  substituteVariables
//   languages.cpp       baseDirectory, installTranslators, availableLanguages, flagImage
//   stylesheets.cpp     loadStyleFolder, loadStyleResource
class QVeltraHelper
{
public:
    QVeltraHelper() = delete;

    // --- command line and command object ---------------------------------
    static QJsonDocument parseCommandLine(int argc, const wchar_t* const* argv);
    // The same parse over arguments already converted to QString.
    static QJsonDocument parseCommandLine(const QStringList& arguments);
    static QVariant findCommandValue(const QJsonDocument& document, const QString& key);
    static QString normalizeLanguage(const QString& text);

    // Process-wide switch-name lists read by parseCommandLine; the start-up fills
    // them ("test", "restart" / "output_format") before the first parse.
    static QStringList& singleValueSwitchNames();
    static QStringList& pairValueSwitchNames();

    // --- section maps ------------------------------------------------------
    static QVeltraSectionMap readIni(const QString& text);
    static QString writeIni(const QVeltraSectionMap& sections);
    static QVeltraSectionMap readJson(const QJsonDocument& document);
    static QVeltraSectionMap readXml(const QString& text, const QString& rootName);

    // --- style-sheet variables ---------------------------------------------
    static void substituteVariables(QString& text);
    // Receives each unknown-variable message of substituteVariables. The default
    // reports to Qt's message handler; the running module shows a warning box.
    typedef std::function<void(const QString& message)> MessageReporter;
    static void setMessageReporter(MessageReporter reporter); // empty = Qt's message handler

    // --- languages, flags and style sheets ---------------------------------
    static QDir baseDirectory();
    static void installTranslators(const QString& applicationName, const QString& language);
    static QStringList availableLanguages(const QString& applicationName);
    static QImage flagImage(const QLocale& locale);
    static void loadStyleFolder(const QDir& folder);
    static void loadStyleResource(const QString& resourceFile, const QString& styleSheetName);
};
