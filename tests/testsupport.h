#pragma once

#include <QString>
#include <QTemporaryDir>

// Shared helpers for the test suites.
namespace KrixTest {

// Points every settings scope, the standard folders and Qt's test mode at a
// temporary folder. Call it first in initTestCase(); keep the returned folder
// alive for the whole test.
QString isolateSettings(QTemporaryDir& dir);

// Path of a file in tests/fixtures.
QString fixture(const QString& name);

// Folder that holds KRIX, the driver library and the rebuild tool after a build.
QString binDir();

} // namespace KrixTest
