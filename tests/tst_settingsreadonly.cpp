#include <QFile>
#include <QtTest>

#include <memory>

#include "config/qveltranev5uparameters.h"
#include "platform/platform.h"
#include "testsupport.h"

// A shared settings file that cannot be written must not lose settings silently.
// Root ignores permission bits, so the folder is blocked by a regular file of the
// same name: nobody can create a file inside it.
class TestSettingsReadOnly : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<KrixTest::MessageCapture> m_warnings;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QFile blocker(m_dir.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir.filePath("blocked"));
        Platform::setGrantHook([](const QString&) {});
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("en_US"); // shared by default
        m_warnings = std::make_unique<KrixTest::MessageCapture>(QList<QtMsgType>{QtWarningMsg});
    }

    void readOnlySharedStoreIsReported()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        QVERIFY(store->isSharedConfiguration());
        store->setValue("FILTER", "Gamma", 150);
        QVERIFY(!store->isSettingsWritable());
        QVERIFY(store->settingsFileName().startsWith(store->sharedSettings()->fileName()));
        QVERIFY(store->settingsFileName().contains("read-only"));
        const QStringList warnings = m_warnings->messages();
        QCOMPARE(warnings.filter("cannot be written").size(), 1); // told once, clearly
        QVERIFY(warnings.first().contains(store->sharedSettings()->fileName()));
    }

    void perUserStoreIsWritable()
    {
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        QVERIFY(!store->isSharedConfiguration());
        QVERIFY(store->isSettingsWritable());
        QVERIFY(!store->settingsFileName().contains("read-only"));
    }

    void cleanupTestCase() { m_warnings.reset(); }
};

QTEST_GUILESS_MAIN(TestSettingsReadOnly)
#include "tst_settingsreadonly.moc"
