#include "ui/dialogs/setupaboutpage.h"

#include "core/brand.h"
#include "ui_qveltranev5usetup.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QVersionNumber>

namespace {

constexpr int kCopyrightFirstYear = 2024;

int buildYear()
{
    // __DATE__ is "Mmm dd yyyy".
    return QString::fromLatin1(__DATE__).right(4).toInt();
}

// Returns an empty string when the resource cannot be opened, so a missing licence file leaves its
// text box empty and raises no error.
QString licenseText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

SetupAboutPage::SetupAboutPage(Ui::QVeltraNEV5USetup* ui)
    : m_ui(ui)
{
    fillLicenses();
}

void SetupAboutPage::fillLicenses()
{
    // The form's text holds a %1 placeholder, which is filled with the Qt version the program runs
    // against rather than the one it was built with.
    m_ui->label_VersionQt->setText(m_ui->label_VersionQt->text().arg(QString::fromLatin1(qVersion())));
    m_ui->textEdit_LicenseQt->setPlainText(licenseText(QStringLiteral(":/Resources/Licenses/Qt license.txt")));
    m_ui->textEdit_LicenseOCV->setPlainText(licenseText(QStringLiteral(":/Resources/Licenses/opencv license.txt")));
    m_ui->textEdit_LicenseNotoFont->setPlainText(licenseText(QStringLiteral(":/Resources/Licenses/Noto license.txt")));
    // The licence area stays filled but out of sight; the texts ship with the
    // module's documents.
    m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->tabLicenseQt));
    m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->tabLicenseOpenCV));
    m_ui->labelLicenses->hide();
    m_ui->tabWidget->hide();
}

void SetupAboutPage::showTexts(bool shortCopyright)
{
    // The page's texts are the dialog's, in its translations.
    const QString copyright =
        shortCopyright ? QCoreApplication::translate("QVeltraNEV5USetup", "\u00a9 %1-%2 VELTRA")
                       : QCoreApplication::translate("QVeltraNEV5USetup",
                                                     "Copyright \u00a9 %1-%2 VELTRA. All rights reserved.");
    // The chained arg() calls fill %1 with the first year and %2 with the build year.
    m_ui->labelCopyright->setText(copyright.arg(kCopyrightFirstYear).arg(buildYear()));
    // Segments missing from the application version read as 0, so a version "5.2" shows as
    // "Version 5.2.0".
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    m_ui->labelVersion->setText(QCoreApplication::translate("QVeltraNEV5USetup", "Version %1.%2.%3")
                                    .arg(version.majorVersion())
                                    .arg(version.minorVersion())
                                    .arg(version.microVersion()));
    // The button shows only the host part of the address, not the scheme or the path.
    m_ui->pushButtonVeltra->setText(QUrl(QString::fromLatin1(Brand::webSite)).host());
}

void SetupAboutPage::openWebSite()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(Brand::webSite)));
}
