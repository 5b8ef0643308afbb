#pragma once

// What the tests of the setup dialog's pages share: an isolated settings
// store in English, and answers to the modal dialogs the pages open.

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "config/qveltranev5uparameters.h"
#include "core/hardwarestatus.h"
#include "core/qveltrahelper.h"
#include "testsupport.h"
#include "ui/dialogs/qveltranev5usetup.h"

namespace SetupDialogFixture {

inline QVeltraNEV5UParameters* store()
{
    return QVeltraNEV5UParameters::instance();
}

// What the settings file holds under "GROUP/Key", invalid when absent.
inline QVariant stored(const QString& key)
{
    return store()->settings()->value(key);
}

// For initTestCase.
inline void isolate(QTemporaryDir& dir)
{
    QVERIFY(dir.isValid());
    KrixTest::isolateSettings(dir);
    QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
    registerHardwareStatusMetaType();
    QVeltraHelper::setMessageReporter([](const QString&) {});
}

// For init: an empty store in English, and no restart notice in the way.
inline void startEmpty()
{
    store()->settings()->clear();
    // The system locale (fr_FR) would open the dialogs in French.
    store()->setValue("GUI", "Language", "en");
    store()->outputFormat.clear();
    QVeltraNEV5USetup::setRestartNoticeShownForTests(true);
}

// For cleanup.
inline void forgetModifiersAndLanguage()
{
    // A click with Ctrl and Alt leaves them as the application's last known
    // modifiers; a plain click puts that right for the next test.
    QWidget plain;
    QTest::mouseClick(&plain, Qt::LeftButton);
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), QStringLiteral("en"));
}

// A unit's answer to ReadParameters holding one sensor's entry.
inline QString sensorAnswer(const QString& unit, const QString& sensor, const QJsonObject& entry)
{
    const QJsonObject section{{QStringLiteral("%1 %2").arg(unit, sensor), QJsonArray{entry}}};
    return QString::fromUtf8(QJsonDocument(QJsonArray{section}).toJson());
}

// Answers every modal dialog of class T that the code under test opens, from
// inside that dialog's own event loop.
template <typename T>
class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(T*)> answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer]() {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_last)
                return;
            m_last = dialog;
            ++m_count;
            answer(dialog);
            // An answer that failed half-way must not leave the test hanging.
            if (m_last && m_last->isVisible()) {
                qWarning("ModalAnswer: %s left open, rejecting it", T::staticMetaObject.className());
                QMetaObject::invokeMethod(m_last.data(), "reject");
            }
        });
        m_timer.start(5);
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    QPointer<T> m_last;
    int m_count = 0;
};

} // namespace SetupDialogFixture
