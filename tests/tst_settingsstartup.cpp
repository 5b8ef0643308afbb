#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include "config/qveltranev5uparameters.h"
#include "platform/platform.h"
#include "testsupport.h"

// The start-up reads the settings before its window is shown and writes the
// shared file only after. The file's preparation happens once per process, so
// the whole start-up is one test in a process of its own.
class TestSettingsStartup : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QStringList m_grants;

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        Platform::setGrantHook([this](const QString& folder) { m_grants << folder; });
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("en_US"); // shared by default
    }

    void sharedFileWrittenOnlyOnceTheWindowIsUp()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        // The store's shared object would prepare the file: the name comes from a settings object of its own.
        const QString path = QSettings(QSettings::IniFormat, QSettings::SystemScope, "VELTRA", "KRIX").fileName();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue("GUI/Language", "de_DE");
            file.setValue("FILTER/Gamma", 120);
        }
        const QByteArray before = contents(path);
        QVERIFY(!before.isEmpty());

        QVeltraNEV5UParameters::deferSharedFilePreparation();
        // Everything the window reads reads as the file says.
        QVERIFY(store->isSharedConfiguration());
        QCOMPARE(store->settings(), store->sharedSettings());
        QCOMPARE(store->sharedSettings()->fileName(), path);
        QCOMPARE(store->language(), QStringLiteral("de_DE"));
        QCOMPARE(store->value("FILTER", "Gamma").toInt(), 120);
        // A setting written now waits with the rest.
        store->setValue("FILTER", "Gamma", 150);
        QCOMPARE(store->value("FILTER", "Gamma").toInt(), 150);
        QVERIFY(m_grants.isEmpty());
        QCOMPARE(contents(path), before);

        QVeltraNEV5UParameters::finishSharedFilePreparation();
        QCOMPARE(m_grants, QStringList{QFileInfo(path).canonicalPath()});
        store->settings()->sync();
        QSettings onDisk(path, QSettings::IniFormat);
        QCOMPARE(onDisk.value("Done").toInt(), 1);
        QCOMPARE(onDisk.value("FILTER/Gamma").toInt(), 150);
        QCOMPARE(onDisk.value("GUI/Language").toString(), QStringLiteral("de_DE"));

        // Once per run: neither finishing again nor deferring again does more.
        QVeltraNEV5UParameters::finishSharedFilePreparation();
        QVeltraNEV5UParameters::deferSharedFilePreparation();
        store->setValue("FILTER", "Gamma", 160);
        store->settings()->sync();
        QCOMPARE(m_grants.size(), 1);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("FILTER/Gamma").toInt(), 160);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStartup)
#include "tst_settingsstartup.moc"
