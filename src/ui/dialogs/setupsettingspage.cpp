/*
 * Handles the Settings tab apart from the output formats. The constructor lists every language
 * that has translations, with its native name and flag, and keeps the language code as item data.
 * load() hides the image folder and the language when the host fixes them, then selects the stored
 * language, with that combo's signals blocked when the host set the language. save() takes a value
 * as editable only when load() left its control visible. chooseImagePath() and installLanguage()
 * handle the user's actions.
 */
#include "ui/dialogs/setupsettingspage.h"

#include "core/qveltrahelper.h"
#include "ui/dialogs/setuprunvalues.h"
#include "ui/dialogs/setupvalues.h"
#include "ui_qveltranev5usetup.h"

#include <QFileDialog>

namespace {

// The same application name is used to find the available languages and to install their
// translators.
const QString kApplication = QStringLiteral("KRIX");

} // namespace

SetupSettingsPage::SetupSettingsPage(Ui::QVeltraNEV5USetup* ui, QWidget* dialog)
    : m_ui(ui)
    , m_dialog(dialog)
{
    for (const QString& code : QVeltraHelper::availableLanguages(kApplication)) {
        const QLocale locale(code);
        QString name = locale.nativeLanguageName();
        // Only the first character is changed, so "français" becomes "Français".
        if (!name.isEmpty())
            name[0] = name.at(0).toUpper(); // "français" reads as a list entry "Français"
        // Our Portuguese is Brazil's, wording and flag: the name says so.
        if (locale.language() == QLocale::Portuguese && locale.country() == QLocale::Brazil)
            name += QStringLiteral(" (%1)").arg(locale.nativeCountryName());
        const QImage flag = QVeltraHelper::flagImage(locale);
        const QIcon icon = flag.isNull() ? QIcon() : QIcon(QPixmap::fromImage(flag));
        // The item's text falls back to the code when Qt has no native name for it, and the code
        // stays the item's data.
        m_ui->cmbLanguage->addItem(icon, name.isEmpty() ? code : name, code);
    }
}

void SetupSettingsPage::load(const SetupValues& values, const SetupRunValues& run)
{
    // The host names the image folder in its own modes, and may name it in
    // any mode.
    const bool showPath = !run.isHostDriven() && run.imagePathOverride.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(m_ui->editImgPath), static_cast<QWidget*>(m_ui->lblPath),
                       static_cast<QWidget*>(m_ui->pushButton_ImagePath)})
        w->setVisible(showPath);

    const bool showLanguage = run.languageOverride.isEmpty();
    m_ui->lblLanguage->setVisible(showLanguage);
    m_ui->cmbLanguage->setVisible(showLanguage);

    showSharedConfiguration(values.sharedConfiguration);

    // A language the host passed is in force: the stored one is only shown,
    // without switching to it.
    {
        QComboBox* combo = m_ui->cmbLanguage;
        // Signals are blocked when the language is hidden or already were blocked. Otherwise they
        // stay open, so selecting the stored language can install it through the combo's signal.
        const bool wasBlocked = combo->blockSignals(!showLanguage || combo->signalsBlocked());
        combo->setCurrentIndex(languageIndex(values.language));
        combo->blockSignals(wasBlocked);
    }

    m_ui->editImgPath->setText(values.imagePath);
}

// The combo data is searched exactly and case-sensitively: first the full code, then the part
// before '_' ("pt" for "pt_BR"), then "en". The result is -1 if none is found.
int SetupSettingsPage::languageIndex(const QString& code) const
{
    // The exact code, then its language part, then English.
    const Qt::MatchFlags exactly = Qt::MatchExactly | Qt::MatchCaseSensitive;
    int index = m_ui->cmbLanguage->findData(code, Qt::UserRole, exactly);
    if (index < 0 && code.contains(QLatin1Char('_')))
        index = m_ui->cmbLanguage->findData(code.section(QLatin1Char('_'), 0, 0), Qt::UserRole, exactly);
    if (index < 0)
        index = m_ui->cmbLanguage->findData(QStringLiteral("en"), Qt::UserRole, exactly);
    return index;
}

void SetupSettingsPage::save(SetupValues& values) const
{
    // Language and folder count as editable only when load() left their controls visible.
    values.editable.language = !m_ui->cmbLanguage->isHidden();
    values.language = m_ui->cmbLanguage->currentData().toString();
    values.editable.imagePath = !m_ui->editImgPath->isHidden();
    values.imagePath = m_ui->editImgPath->text();
}

void SetupSettingsPage::chooseImagePath()
{
    // The dialog opens at the folder currently in the field and shows folders only.
    const QString chosen = QFileDialog::getExistingDirectory(
        m_dialog, QCoreApplication::translate("QVeltraNEV5USetup", "Select image path"),
        m_ui->editImgPath->text(), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        m_ui->editImgPath->setText(QDir::toNativeSeparators(chosen));
}

void SetupSettingsPage::installLanguage(int index)
{
    const QString code = m_ui->cmbLanguage->itemData(index).toString();
    // An index with no code, such as -1, installs nothing.
    if (!code.isEmpty())
        QVeltraHelper::installTranslators(kApplication, code);
}

void SetupSettingsPage::showSharedConfiguration(bool shared)
{
    m_ui->checkBoxConfigSharing->setChecked(shared);
}
