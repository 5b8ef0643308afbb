#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QtTest>

#include <functional>

#include "core/brand.h"
#include "core/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "core/ignorelist.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "ui/dialogs/qveltranev5usetup.h"
#include "acquisition/hardwarelibrary.h"
#include "core/setupvalueformat.h"
#include "core/voltagegauge.h"
#include "layoutfaults.h"
#include "testsupport.h"
#include "ui_qveltradialogpassword.h"
#include "ui_qveltradialogtechnicalsettings.h"
#include "ui_qveltranev5usetup.h"

namespace {

QVeltraNEV5UParameters* store()
{
    return QVeltraNEV5UParameters::instance();
}

QVariant stored(const QString& key)
{
    return store()->settings()->value(key);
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

// A hardware unit as the driver library gives it, reduced to the signal and
// slots the setup dialog uses.
class FakeUnit : public QObject
{
    Q_OBJECT
public:
    QList<hardwareStatus> statuses;
    QList<QPair<QString, hardwareStatus>> unitStatuses;
signals:
    void dataRead(QString data);
public slots:
    void gotoStatus(hardwareStatus status) { statuses << status; }
    void gotoUnitStatus(QString sensor, hardwareStatus status) { unitStatuses << qMakePair(sensor, status); }
};

class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

QString sensorAnswer(const QString& unit, const QString& sensor, const QJsonObject& entry)
{
    const QJsonObject section{{QStringLiteral("%1 %2").arg(unit, sensor), QJsonArray{entry}}};
    return QString::fromUtf8(QJsonDocument(QJsonArray{section}).toJson());
}

QTreeWidgetItem* sensorItem(QTreeWidget* tree, int unit, int sensor)
{
    return tree->topLevelItem(unit)->child(sensor);
}

} // namespace

class TestSetupDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        registerHardwareStatusMetaType();
        QVeltraHelper::setMessageReporter([](const QString&) {});
    }
    void init()
    {
        store()->settings()->clear();
        // The system locale (fr_FR) would open the dialogs in French.
        store()->setValue("GUI", "Language", "en");
        store()->outputFormat.clear();
        QVeltraNEV5USetup::setRestartNoticeShownForTests(true);
    }
    void cleanup()
    {
        // A click with Ctrl and Alt leaves them as the application's last known
        // modifiers; a plain click puts that right for the next test.
        QWidget plain;
        QTest::mouseClick(&plain, Qt::LeftButton);
        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), QStringLiteral("en"));
    }

    // --- Image tab ---------------------------------------------------------------

    void valueLabels_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("gamma 100") << "horizontalSlider_Gamma" << 100 << "label_Gamma_Value" << "1.00";
        QTest::newRow("gamma 105") << "horizontalSlider_Gamma" << 105 << "label_Gamma_Value" << "1.05";
        QTest::newRow("gamma 33") << "horizontalSlider_Gamma" << 33 << "label_Gamma_Value" << "0.33";
        QTest::newRow("gamma 300") << "horizontalSlider_Gamma" << 300 << "label_Gamma_Value" << "3.00";
        QTest::newRow("sharpen 33") << "horizontalSlider_Sharpen" << 33 << "label_Sharpen_Value" << "0.33";
        QTest::newRow("sharpen 93") << "horizontalSlider_Sharpen" << 93 << "label_Sharpen_Value" << "0.93";
        QTest::newRow("contrast -100") << "horizontalSlider_Contrast" << -100 << "label_Contrast_Value" << "-100 %";
        QTest::newRow("contrast 0") << "horizontalSlider_Contrast" << 0 << "label_Contrast_Value" << "0 %";
        QTest::newRow("luminosity -20") << "horizontalSlider_Luminosity" << -20 << "label_Luminosity_Value"
                                        << "-20 %";
        QTest::newRow("luminosity 100") << "horizontalSlider_Luminosity" << 100 << "label_Luminosity_Value"
                                        << "100 %";
    }
    void valueLabels()
    {
        QFETCH(QString, slider);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* s = dialog.findChild<QSlider*>(slider);
        // Away first, so that the value below is a change.
        s->setValue(value == s->minimum() ? s->maximum() : s->minimum());
        s->setValue(value);
        QCOMPARE(dialog.findChild<QLabel*>(label)->text(), text);
        QVERIFY(dialog.findChild<QLabel*>(label)->alignment() & Qt::AlignRight);
        QVERIFY(dialog.findChild<QLabel*>(label)->minimumWidth() >= 60);
    }

    void filterLevelEnablesSharpen()
    {
        store()->setValue("FILTER", "FilterLevel", 0);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* ui = dialog.form();
        QCOMPARE(ui->comboBoxFilter->count(), 4);
        QVERIFY(!ui->horizontalSlider_Sharpen->isEnabled());
        for (int level : {1, 2, 3, 0, 2}) {
            ui->comboBoxFilter->setCurrentIndex(level);
            QCOMPARE(ui->comboBoxFilter->currentData().toInt(), level);
            QCOMPARE(ui->horizontalSlider_Sharpen->isEnabled(), level != 0);
        }
        dialog.accept();
        QCOMPARE(stored("FILTER/FilterLevel").toInt(), 2);
    }

    void hostModes_data()
    {
        QTest::addColumn<int>("hostMode");
        QTest::addColumn<bool>("imageSettings");
        QTest::addColumn<bool>("pathAndOutput");
        QTest::addColumn<bool>("multiImages");
        QTest::newRow("normal") << 0 << true << true << false;
        QTest::newRow("imaging") << 1 << false << false << false;
        QTest::newRow("TWAIN") << 2 << true << false << true;
    }
    void hostModes()
    {
        QFETCH(int, hostMode);
        QFETCH(bool, imageSettings);
        QFETCH(bool, pathAndOutput);
        QFETCH(bool, multiImages);
        store()->setValue("FILTER", "Gamma", 120);
        store()->setValue("FILTER", "Contrast", 10);
        store()->setValue("FILTER", "Brightness", 10);
        store()->setValue("FILTER", "FilterLevel", 1);
        store()->setValue("FILTER", "FilterValue", 50);
        store()->setValue("OUTPUT", "Path", "/old/images");
        store()->setAcqMultiImages(false);

        QVeltraNEV5USetup dialog;
        dialog.setRunValues({hostMode, QString(), QString()});
        dialog.listHardware();
        auto* ui = dialog.form();
        for (QWidget* w : {(QWidget*)ui->groupBox_filter, (QWidget*)ui->horizontalSlider_Gamma,
                           (QWidget*)ui->horizontalSlider_Contrast, (QWidget*)ui->horizontalSlider_Luminosity,
                           (QWidget*)ui->horizontalSlider_Sharpen, (QWidget*)ui->label_Gamma_Value})
            QCOMPARE(!w->isHidden(), imageSettings);
        for (QWidget* w : {(QWidget*)ui->editImgPath, (QWidget*)ui->lblPath, (QWidget*)ui->pushButton_ImagePath,
                           (QWidget*)ui->groupBoxOutput, (QWidget*)ui->comboBoxNFOFormat,
                           (QWidget*)ui->pushButtonDefaultFormat})
            QCOMPARE(!w->isHidden(), pathAndOutput);
        QCOMPARE(!ui->chkMultiImages->isHidden(), multiImages);
        // The TERAN rows are never shown.
        QVERIFY(ui->horizontalSlider_Sensibility_TERAN->isHidden());
        QVERIFY(ui->horizontalSlider_Sensibility_TERAN2->isHidden());

        ui->horizontalSlider_Gamma->setValue(200);
        ui->horizontalSlider_Contrast->setValue(-30);
        ui->horizontalSlider_Luminosity->setValue(40);
        ui->comboBoxFilter->setCurrentIndex(3);
        ui->horizontalSlider_Sharpen->setValue(80);
        ui->horizontalSlider_Sensibility_TERAN->setValue(11);
        ui->editImgPath->setText("/new/images");
        ui->comboBoxBINFormat->setCurrentIndex(1);
        ui->comboBoxNFOFormat->setCurrentIndex(2);
        ui->chkMultiImages->setChecked(true);
        dialog.accept();

        QCOMPARE(stored("FILTER/Gamma").toInt(), imageSettings ? 200 : 120);
        QCOMPARE(stored("FILTER/Contrast").toInt(), imageSettings ? -30 : 10);
        QCOMPARE(stored("FILTER/Brightness").toInt(), imageSettings ? 40 : 10);
        QCOMPARE(stored("FILTER/FilterLevel").toInt(), imageSettings ? 3 : 1);
        QCOMPARE(stored("FILTER/FilterValue").toInt(), imageSettings ? 80 : 50);
        QVERIFY(!stored("FILTER/NewIXOCoeff").isValid());
        QCOMPARE(stored("OUTPUT/Path").toString(), pathAndOutput ? "/new/images" : "/old/images");
        // Written whether shown or not.
        QCOMPARE(stored("OUTPUT/BIN").toInt(), 1);
        QCOMPARE(stored("OUTPUT/NFO").toInt(), 2);
        QCOMPARE(stored("OUTPUT/RAW").toInt(), 0);
        QVERIFY(store()->acqMultiImages());
    }

    void imagePathOverrideHidesThePathRow()
    {
        store()->setValue("OUTPUT", "Path", "/old/images");
        QVeltraNEV5USetup dialog;
        dialog.setRunValues({0, QStringLiteral("/from/host"), QString()});
        dialog.listHardware();
        QVERIFY(dialog.form()->editImgPath->isHidden());
        QVERIFY(!dialog.form()->groupBoxOutput->isHidden());
        dialog.form()->editImgPath->setText("/typed");
        dialog.accept();
        QCOMPARE(stored("OUTPUT/Path").toString(), QStringLiteral("/old/images"));
    }

    void languageOverrideKeepsTheStoredLanguage()
    {
        store()->setValue("GUI", "Language", "xx");
        QVeltraNEV5USetup dialog;
        dialog.setRunValues({0, QString(), QStringLiteral("fr")});
        dialog.listHardware();
        QVERIFY(dialog.form()->cmbLanguage->isHidden());
        QVERIFY(dialog.form()->lblLanguage->isHidden());
        dialog.form()->cmbLanguage->setCurrentIndex(0);
        dialog.accept();
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("xx"));
    }

    void defaultFormat()
    {
        store()->setValue("OUTPUT", "BIN", 1);
        store()->setValue("OUTPUT", "RAW", 2);
        store()->setValue("OUTPUT", "8BIT", 3);
        store()->setValue("OUTPUT", "16BIT", 2);
        store()->setValue("OUTPUT", "NFO", 2);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* ui = dialog.form();
        QCOMPARE(ui->comboBox8bitFormat->currentText(), QStringLiteral("PNG"));
        dialog.show();
        ui->tabOptions->setCurrentWidget(ui->tab_Settings);
        QTest::mouseClick(ui->pushButtonDefaultFormat, Qt::LeftButton);
        QCOMPARE(ui->comboBoxBINFormat->currentText(), QStringLiteral("None"));
        QCOMPARE(ui->comboBoxRAWFormat->currentText(), QStringLiteral("None"));
        QCOMPARE(ui->comboBox8bitFormat->currentText(), QStringLiteral("BMP"));
        QCOMPARE(ui->comboBox16bitFormat->currentText(), QStringLiteral("None"));
        QCOMPARE(ui->comboBoxNFOFormat->currentText(), QStringLiteral("INI"));
        QCOMPARE(stored("OUTPUT/BIN").toInt(), 1); // nothing stored before OK
    }

    void loadSettingsFromAPreparedFile()
    {
        QSettings prepared(KrixTest::fixture("setupdialog/KRIX.ini"), QSettings::IniFormat);
        QVERIFY(prepared.allKeys().size() > 10);
        for (const QString& key : prepared.allKeys())
            store()->settings()->setValue(key, prepared.value(key));

        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* ui = dialog.form();
        QCOMPARE(ui->horizontalSlider_Gamma->value(), 150);
        QCOMPARE(ui->label_Gamma_Value->text(), QStringLiteral("1.50"));
        QCOMPARE(ui->horizontalSlider_Contrast->value(), -20);
        QCOMPARE(ui->label_Contrast_Value->text(), QStringLiteral("-20 %"));
        QCOMPARE(ui->horizontalSlider_Luminosity->value(), 35);
        QCOMPARE(ui->label_Luminosity_Value->text(), QStringLiteral("35 %"));
        QCOMPARE(ui->comboBoxFilter->currentIndex(), 2);
        QVERIFY(ui->horizontalSlider_Sharpen->isEnabled());
        QCOMPARE(ui->horizontalSlider_Sharpen->value(), 71);
        QCOMPARE(ui->label_Sharpen_Value->text(), QStringLiteral("0.71"));
        QCOMPARE(ui->horizontalSlider_Sensibility_TERAN->value(), 9);
        QCOMPARE(ui->horizontalSlider_Sensibility_TERAN->maximum(), 12);
        QCOMPARE(ui->horizontalSlider_Sensibility_TERAN2->value(), 2);
        QCOMPARE(ui->horizontalSlider_Gamma->defaultValue(), 100);
        QCOMPARE(ui->horizontalSlider_Sharpen->defaultValue(), 63);
        QVERIFY(!ui->checkBoxBlur->isChecked());
        QVERIFY(ui->chkPreview->isChecked());
        QVERIFY(!ui->chkThumbnails->isChecked());
        QCOMPARE(ui->comboBoxBINFormat->currentIndex(), 1);
        QCOMPARE(ui->comboBoxRAWFormat->currentIndex(), 2);
        QCOMPARE(ui->comboBox8bitFormat->currentIndex(), 3);
        QCOMPARE(ui->comboBox16bitFormat->currentIndex(), 2);
        QCOMPARE(ui->comboBoxNFOFormat->currentIndex(), 1);
        QCOMPARE(ui->editImgPath->text(), QStringLiteral("/srv/images/krix"));
        QVERIFY(!ui->checkBoxConfigSharing->isChecked());
        QVERIFY(ui->lblSensorShoots->isHidden());
        QVERIFY(ui->editSensorShoots->isHidden());
        QVERIFY(!ui->checkBoxAdjustFFC->isChecked());
        QVERIFY(ui->chkShowQBeamPolarInfos->isHidden());
        QVERIFY(ui->pushButtonExtractFFC->isHidden());
        // fr_CA is not offered: its language part is.
        QCOMPARE(ui->cmbLanguage->currentData().toString(), QStringLiteral("fr"));

        // Unchanged, OK writes back what was read (the ignore list only with a
        // library, the TERAN values never).
        dialog.accept();
        for (const QString& key : prepared.allKeys()) {
            if (key == QLatin1String("GUI/Language"))
                QCOMPARE(stored(key).toString(), QStringLiteral("fr"));
            else
                QCOMPARE(stored(key).toString(), prepared.value(key).toString());
        }
    }

    void languageChoice_data()
    {
        QTest::addColumn<QString>("storedLanguage"); // "" = no key: the system locale, fr_FR
        QTest::addColumn<QString>("shown");
        QTest::newRow("system locale") << QString() << "fr";
        QTest::newRow("exact") << "fr" << "fr";
        QTest::newRow("language part") << "fr_BE" << "fr";
        QTest::newRow("case matters") << "FR" << "en";
        QTest::newRow("unknown") << "nl_NL" << "en";
    }
    void languageChoice()
    {
        QFETCH(QString, storedLanguage);
        QFETCH(QString, shown);
        if (storedLanguage.isEmpty())
            store()->settings()->remove("GUI/Language");
        else
            store()->setValue("GUI", "Language", storedLanguage);
        QVeltraNEV5USetup dialog;
        auto* combo = dialog.form()->cmbLanguage;
        const QStringList codes = QVeltraHelper::availableLanguages(QStringLiteral("KRIX"));
        QVERIFY(codes.contains("en") && codes.contains("fr"));
        QCOMPARE(combo->count(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(combo->itemData(i).toString(), codes.at(i));
            QCOMPARE(combo->itemText(i).toLower(), QLocale(codes.at(i)).nativeLanguageName().toLower());
            QVERIFY(!combo->itemIcon(i).isNull());
        }
        dialog.listHardware();
        QCOMPARE(combo->currentData().toString(), shown);
    }

    void changingTheLanguageRetranslatesTheForm()
    {
        store()->setValue("GUI", "Language", "en");
        QVeltraNEV5USetup dialog;
        // Taken before the listing: selecting the stored language is a change of
        // index too whenever it is not the first one listed.
        const QString longCopyright = dialog.form()->labelCopyright->text();
        dialog.listHardware();
        auto* ui = dialog.form();
        QCOMPARE(ui->lblLanguage->text(), QStringLiteral("Language"));
        ui->cmbLanguage->setCurrentIndex(ui->cmbLanguage->findData("fr"));
        QCOMPARE(ui->lblLanguage->text(), QStringLiteral("Langue"));
        QVERIFY(ui->labelCopyright->text() != longCopyright);
        QVERIFY(ui->labelCopyright->text().contains("VELTRA"));
        QVERIFY(ui->labelVersion->text().startsWith("Version "));
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("en")); // stored by OK only
        dialog.accept();
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("fr"));
    }

    // --- accepting --------------------------------------------------------------

    void ctrlAltOpensTheTechnicalSettings_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed: both saved") << true;
        QTest::newRow("cancelled: nothing saved") << false;
    }
    void ctrlAltOpensTheTechnicalSettings()
    {
        QFETCH(bool, confirm);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->chkPreview->setChecked(true);
        ModalAnswer<QVeltraDialogTechnicalSettings> technical([confirm](QVeltraDialogTechnicalSettings* t) {
            QCOMPARE(t->parentWidget()->objectName(), QStringLiteral("QVeltraNEV5USetup"));
            // Loaded before it is shown.
            QCOMPARE(t->form()->labelIXOValue->text(), QStringLiteral("18000"));
            t->form()->checkBoxActiveDemoMode->setChecked(true);
            if (confirm)
                QTest::mouseClick(t->form()->btnOK, Qt::LeftButton);
            else
                t->close();
        });
        QTest::mouseClick(dialog.form()->btnOK, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(technical.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.isHidden());
        QCOMPARE(stored("GUI/DemoMode").isValid(), confirm);
        QCOMPARE(stored("GUI/ShowPreview").isValid(), confirm);
        if (confirm)
            QCOMPARE(stored("GUI/ShowPreview").toBool(), true);
    }

    void ctrlOrAltAloneSaves()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        ModalAnswer<QVeltraDialogTechnicalSettings> technical([](QVeltraDialogTechnicalSettings* t) { t->close(); });
        QTest::mouseClick(dialog.form()->btnOK, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(technical.count(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(stored("GUI/ShowPreview").isValid());
    }

    void gotoParametersSavesOnlyWhenConfirmed()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        {
            ModalAnswer<QVeltraDialogTechnicalSettings> cancel([](QVeltraDialogTechnicalSettings* t) { t->reject(); });
            dialog.gotoParameters();
            QCOMPARE(cancel.count(), 1);
        }
        QVERIFY(dialog.isVisible());
        QVERIFY(!stored("GUI/ShowPreview").isValid());
        ModalAnswer<QVeltraDialogTechnicalSettings> confirm([](QVeltraDialogTechnicalSettings* t) { t->accept(); });
        dialog.gotoParameters();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(stored("GUI/ShowPreview").isValid());
        QVERIFY(stored("GUI/DemoMode").isValid());
    }

    // OK saves what the user set on every tab, not only on the one in front.
    void okSavesTabsThatAreNotInFront()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->horizontalSlider_Gamma->setValue(250);
        dialog.form()->cmbLanguage->setCurrentIndex(dialog.form()->cmbLanguage->findData("en"));
        dialog.form()->editImgPath->setText("/chosen");
        dialog.form()->tabOptions->setCurrentWidget(dialog.form()->tab);
        QTest::mouseClick(dialog.form()->btnOK, Qt::LeftButton);
        QCOMPARE(stored("FILTER/Gamma").toInt(), 250);
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("en"));
        QCOMPARE(stored("OUTPUT/Path").toString(), QStringLiteral("/chosen"));
    }

    void cancelSavesNothing()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        // The per-user store also lists the keys of the system-wide file.
        const QStringList before = store()->settings()->allKeys();
        dialog.form()->horizontalSlider_Gamma->setValue(250);
        QTest::mouseClick(dialog.form()->btnClose, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(store()->settings()->allKeys(), before);
    }

    // --- Settings tab -------------------------------------------------------------

    void configSharingBehindThePassword_data()
    {
        QTest::addColumn<QString>("typed"); // empty: cancel
        QTest::addColumn<bool>("switched");
        QTest::newRow("right password") << "quill" << true;
        QTest::newRow("wrong password, then cancel") << "Quill" << false;
        QTest::newRow("cancel") << QString() << false;
    }
    void configSharingBehindThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, switched);
        QVERIFY(!store()->isSharedConfiguration());
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->tabOptions->setCurrentWidget(dialog.form()->tab_Settings);
        ModalAnswer<QVeltraDialogPassword> password([typed](QVeltraDialogPassword* p) {
            auto* edit = p->findChild<QLineEdit*>("lineEdit_Password");
            auto* box = p->findChild<QDialogButtonBox*>("buttonBox");
            if (!typed.isEmpty()) {
                edit->setText(typed);
                QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }
            if (p->isVisible())
                QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        QCheckBox* box = dialog.form()->checkBoxConfigSharing;
        const QPoint onTheBox(8, box->height() / 2);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, onTheBox);
        QCOMPARE(password.count(), 1);
        QCOMPARE(store()->isSharedConfiguration(), switched);
        QCOMPARE(dialog.form()->checkBoxConfigSharing->isChecked(), switched);
        if (switched) {
            // And back, so that the next test starts per user.
            ModalAnswer<QVeltraDialogPassword> again([](QVeltraDialogPassword* p) {
                p->findChild<QLineEdit*>("lineEdit_Password")->setText("quill");
                p->accept();
            });
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, onTheBox);
            QVERIFY(!store()->isSharedConfiguration());
            QVERIFY(!dialog.form()->checkBoxConfigSharing->isChecked());
        }
    }

    void selectImagePath()
    {
        QTemporaryDir chosen;
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->tabOptions->setCurrentWidget(dialog.form()->tab_Settings);
        dialog.form()->editImgPath->setText(m_dir.path());
        QString title, start;
        bool directoriesOnly = false, ownDialog = false;
        {
            ModalAnswer<QFileDialog> cancel([&](QFileDialog* chooser) {
                title = chooser->windowTitle();
                start = chooser->directory().absolutePath();
                directoriesOnly = chooser->testOption(QFileDialog::ShowDirsOnly);
                ownDialog = chooser->testOption(QFileDialog::DontUseNativeDialog);
                chooser->reject();
            });
            QTest::mouseClick(dialog.form()->pushButton_ImagePath, Qt::LeftButton);
            QCOMPARE(cancel.count(), 1);
        }
        QCOMPARE(title, QStringLiteral("Select image path"));
        QCOMPARE(start, QDir(m_dir.path()).absolutePath());
        QVERIFY(directoriesOnly);
        QVERIFY(ownDialog);
        QCOMPARE(dialog.form()->editImgPath->text(), m_dir.path());

        ModalAnswer<QFileDialog> choose([&chosen](QFileDialog* chooser) {
            chooser->setDirectory(chosen.path());
            chooser->selectFile(chosen.path());
            QMetaObject::invokeMethod(chooser, "accept");
        });
        QTest::mouseClick(dialog.form()->pushButton_ImagePath, Qt::LeftButton);
        QCOMPARE(choose.count(), 1);
        QCOMPARE(dialog.form()->editImgPath->text(), QDir::toNativeSeparators(chosen.path()));
    }

    // --- About tab --------------------------------------------------------------------

    void aboutTab()
    {
        QVeltraNEV5USetup dialog;
        auto* ui = dialog.form();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.size(), QSize(973, 598));
        QCOMPARE(dialog.minimumSize(), QSize(720, 400));
        QCOMPARE(dialog.maximumSize(), QSize(1080, 600));
        QCOMPARE(ui->tabOptions->count(), 4);
        const QStringList titles = {"Image", "Settings", "Device", "About"};
        const QList<QWidget*> pages = {ui->tab_Image, ui->tab_Settings, ui->tab, ui->tab_About};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(ui->tabOptions->tabText(i), titles.at(i));
            QCOMPARE(ui->tabOptions->widget(i), pages.at(i));
        }
        QCOMPARE(ui->tabOptions->currentIndex(), 0);
        QVERIFY(ui->tabOptions->tabBar()->expanding());
        QCOMPARE(ui->btnOK->accessibleName(), QStringLiteral("Checked_32"));
        QCOMPARE(ui->btnClose->accessibleName(), QStringLiteral("Close_32"));
        QVERIFY(!ui->btnOK->icon().isNull());
        QVERIFY(!ui->btnClose->icon().isNull());

        QVERIFY(ui->labelLicenses->isHidden());
        QVERIFY(ui->tabWidget->isHidden());
        QCOMPARE(ui->tabWidget->count(), 1);
        QCOMPARE(ui->tabWidget->widget(0), ui->tabLicenseNoto);
        QVERIFY(!ui->textEdit_LicenseNotoFont->toPlainText().isEmpty());
        QVERIFY(ui->textEdit_LicenseQt->toPlainText().contains("LESSER GENERAL PUBLIC LICENSE"));
        QVERIFY(ui->labelCopyright->text().contains("VELTRA"));
        QVERIFY(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+$").match(ui->labelVersion->text()).hasMatch());

        // The web site opens in the system's browser.
        Browser browser;
        QDesktopServices::setUrlHandler("https", &browser, "open");
        dialog.show();
        QTest::mouseClick(ui->pushButtonVeltra, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QString::fromLatin1(Brand::webSite))});
        QCOMPARE(QUrl(QString::fromLatin1(Brand::webSite)).host(), QStringLiteral("www.") + Brand::organisationDomain);
    }

    // --- Device tab ----------------------------------------------------------------------

    void listHardwareFillsAndWiresTheTree()
    {
        FakeUnit first, second;
        QList<hardwareStatus> requested;
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([&requested](hardwareStatus s) { requested << s; });
        dialog.setHardwareUnits({{"Unit A", "liba.so", {"S1", "S2"}, &first}, {"Unit B", QString(), {}, &second}});
        dialog.listHardware();
        QTreeWidget* tree = dialog.form()->treeWidget;
        QVERIFY(tree->isHeaderHidden());
        QVERIFY(!tree->rootIsDecorated());
        QCOMPARE(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* a = tree->topLevelItem(0);
        QCOMPARE(a->text(0), QStringLiteral("Unit A"));
        QCOMPARE(a->data(0, Qt::UserRole).toString(), QStringLiteral("liba.so"));
        QCOMPARE(a->checkState(0), Qt::Checked);
        QVERIFY(!(a->flags() & Qt::ItemIsSelectable));
        QVERIFY(a->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(a->isExpanded());
        QCOMPARE(a->childCount(), 2);
        QCOMPARE(a->child(1)->text(0), QStringLiteral("S2"));
        QCOMPARE(a->child(1)->data(0, Qt::UserRole).toString(), QStringLiteral("S2"));
        QVERIFY(a->child(1)->flags() & Qt::ItemIsSelectable);
        QCOMPARE(tree->topLevelItem(1)->data(0, Qt::UserRole).toString(), QString());
        QCOMPARE(tree->topLevelItem(1)->childCount(), 0);

        // The first sensor becomes current and every unit is asked twice.
        QCOMPARE(tree->currentItem(), a->child(0));
        QCOMPARE(requested, (QList<hardwareStatus>{ReadParameters, ReadParameters}));
        tree->setCurrentItem(a->child(1));
        QCOMPARE(requested.size(), 3);

        emit dialog.gotoStatus(Voltages);
        QCOMPARE(first.statuses, QList<hardwareStatus>{Voltages});
        QCOMPARE(second.statuses, QList<hardwareStatus>{Voltages});

        // A unit's answer reaches the panel.
        emit first.dataRead(sensorAnswer("Unit A", "S2", {{"Firmware", "4.2"}}));
        QCOMPARE(dialog.form()->editFirmware->text(), QStringLiteral("4.2"));
    }

    // The simulated driver library beside the tests: its units are listed with
    // their library file, and their answers to the dialog's requests fill the panel.
    void listsTheUnitsOfADriverLibrary()
    {
        QTemporaryDir folder;
        const QString config = folder.filePath("VeltraXRayHardware.ini");
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Simulator]\nUnits=1\nSensorsPerUnit=2\nUnitName=TERAN-TERAN2 Series\n"
                       "SensorType=KRX-S2\nStepDelayMs=0\nExposeDelayMs=0\n");
        }
        qputenv("KRIX_SIM_CONFIG", config.toLocal8Bit());
        HardwareLibrary library;
        library.prepare(QDir(KrixTest::binDir()));
        store()->setValue("GUI", "IgnoreList", QStringList{"Gone]-[Other.dll"});
        {
            QVeltraNEV5USetup dialog;
            dialog.setStatusRequester([&dialog](hardwareStatus s) { emit dialog.gotoStatus(s); });
            const auto units = library.listUnits();
            QVERIFY(units.has_value());
            dialog.setHardwareUnits(*units);
            dialog.listHardware();
            auto* ui = dialog.form();
            QTreeWidget* tree = ui->treeWidget;
            QCOMPARE(tree->topLevelItemCount(), 2);
            QTreeWidgetItem* unit = tree->topLevelItem(0);
            QCOMPARE(unit->text(0), QStringLiteral("TERAN-TERAN2 Series"));
            QCOMPARE(unit->data(0, Qt::UserRole).toString(), library.libraryFileName());
            QCOMPARE(unit->childCount(), 2);
            QCOMPARE(unit->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("KRX-S2 #1-1"));
            QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Gone"));

            // The unit answers the requests made on listing.
            QTRY_COMPARE(ui->editSensorIDHard->text(), QStringLiteral("KRX-S2 #1-1"));
            QCOMPARE(ui->groupBoxVFPGALow->title(), QStringLiteral("FPGA-low"));
            QVERIFY(!ui->editSensorSerial->text().isEmpty());
            QCOMPARE(unit->child(0)->text(0), ui->editSensorSerial->text());
            QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageOK"));

            dialog.accept();
            QCOMPARE(stored("GUI/IgnoreList").toStringList(), QStringList{"Gone]-[Other.dll"});
        }
        library.resetAndUnload();
        qunsetenv("KRIX_SIM_CONFIG");

        // A library without the enumeration export lists nothing.
        HardwareLibrary notADriver(QStringLiteral("VeltraXRayContract"));
        notADriver.prepare(QDir(KrixTest::binDir()));
        QVERIFY(!notADriver.listUnits().has_value());
    }

    void withoutLibraryTheIgnoreListStays()
    {
        const QStringList ignored = {"Unit B]-[libb.so"};
        store()->setValue("GUI", "IgnoreList", ignored);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        QCOMPARE(dialog.form()->treeWidget->topLevelItemCount(), 0);
        dialog.accept();
        QCOMPARE(stored("GUI/IgnoreList").toStringList(), ignored);
    }

    void ignoreListRoundTrip()
    {
        QVeltraNEV5USetup::setRestartNoticeShownForTests(false);
        const QVector<SetupHardwareUnit> units = {{"Unit A", "liba.so", {"S1"}, nullptr},
                                                  {"Unit B", "libb.so", {"S2"}, nullptr}};
        store()->setValue("GUI", "IgnoreList",
                          QStringList{"Unit B]-[libb.so", "Ghost]-[libghost.so]-[extra", "no separator"});
        QStringList notices;
        ModalAnswer<QMessageBox> notice([&notices](QMessageBox* box) {
            notices << box->windowTitle() + ": " + box->text();
            box->button(QMessageBox::Ok)->click();
        });

        auto open = [&units](std::function<void(QTreeWidget*)> change) {
            QVeltraNEV5USetup dialog;
            dialog.setStatusRequester([](hardwareStatus) {});
            dialog.setHardwareUnits(units);
            dialog.listHardware();
            dialog.show();
            change(dialog.form()->treeWidget);
            dialog.accept();
        };

        open([](QTreeWidget* tree) {
            QCOMPARE(tree->topLevelItemCount(), 3);
            QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Checked);
            QCOMPARE(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
            // Absent but ignored: listed unchecked, without sensors.
            QTreeWidgetItem* ghost = tree->topLevelItem(2);
            QCOMPARE(ghost->text(0), QStringLiteral("Ghost"));
            QCOMPARE(ghost->data(0, Qt::UserRole).toString(), QStringLiteral("libghost.so"));
            QCOMPARE(ghost->checkState(0), Qt::Unchecked);
            QCOMPARE(ghost->childCount(), 0);
            QVERIFY(!(ghost->flags() & Qt::ItemIsSelectable));
        });
        QCOMPARE(stored("GUI/IgnoreList").toStringList(),
                 (QStringList{"Unit B]-[libb.so", "Ghost]-[libghost.so]-[extra"}));
        QCOMPARE(notices.size(), 0);

        // Unchecking the unit in use: it joins the list, in tree order.
        open([](QTreeWidget* tree) { tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked); });
        QCOMPARE(stored("GUI/IgnoreList").toStringList(),
                 (QStringList{"Unit A]-[liba.so", "Unit B]-[libb.so", "Ghost]-[libghost.so]-[extra"}));

        // Checking the absent unit drops it, and unchecks the others.
        open([](QTreeWidget* tree) { tree->topLevelItem(2)->setCheckState(0, Qt::Checked); });
        QCOMPARE(stored("GUI/IgnoreList").toStringList(), (QStringList{"Unit A]-[liba.so", "Unit B]-[libb.so"}));

        // Shown once per run, however many times the dialog opens.
        QCOMPARE(notices, QStringList{"IMPORTANT: The module has to be restarted to reflect the changes."});
        QVERIFY(QVeltraNEV5USetup::restartNoticeShown());
    }

    void checkingAUnitUnchecksTheOthers()
    {
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{"Unit A", "lib.so", {"S1"}, nullptr},
                                 {"Unit B", "lib.so", {"S2"}, nullptr},
                                 {"Unit A", "lib2.so", {"S3"}, nullptr}});
        store()->setValue("GUI", "IgnoreList", QStringList{"Unit B]-[lib.so"});
        dialog.listHardware();
        QTreeWidget* tree = dialog.form()->treeWidget;
        auto states = [tree]() {
            QList<Qt::CheckState> s;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                s << tree->topLevelItem(i)->checkState(0);
            return s;
        };
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
        tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
        // A unit of the same name keeps its state.
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
        tree->topLevelItem(2)->setCheckState(0, Qt::Checked);
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
        // Unchecking one leaves none checked but those of its name.
        tree->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    }

    void ignoreListMatching()
    {
        QStringList working = {"x]-[a", "Unit A]-[lib1", "Unit A]-[lib2"};
        QVERIFY(IgnoreList::takeEntryFor(working, "Unit A"));
        QCOMPARE(working, (QStringList{"x]-[a", "Unit A]-[lib2"}));
        QVERIFY(!IgnoreList::takeEntryFor(working, "unit a"));
        QVERIFY(!IgnoreList::takeEntryFor(working, "Unit"));
        // Two unchecked units of one name keep one stored entry each.
        const QStringList built = IgnoreList::build({"Unit A]-[lib2", "Unit A]-[lib1"},
                                                    {{"Unit A", "lib1", false}, {"Unit A", "lib1", false},
                                                     {"Unit A", "lib9", false}, {"Unit C", "c", true}});
        QCOMPARE(built, (QStringList{"Unit A]-[lib2", "Unit A]-[lib1", "Unit A]-[lib9"}));
    }

    void voltageClasses_data()
    {
        QTest::addColumn<int>("measured");
        QTest::addColumn<int>("nominal");
        QTest::addColumn<qint64>("deviation");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("volts");
        QTest::newRow("4600 of 5000") << 4600 << 5000 << qint64(8) << "VoltageOK" << "4.6";
        QTest::newRow("4400 of 5000") << 4400 << 5000 << qint64(12) << "VoltageLimit" << "4.4";
        QTest::newRow("3900 of 5000") << 3900 << 5000 << qint64(22) << "VoltageNOK" << "3.9";
        QTest::newRow("5500 of 5000") << 5500 << 5000 << qint64(10) << "VoltageLimit" << "5.5";
        QTest::newRow("4549 of 5000: 90.98 % truncates to 90") << 4549 << 5000 << qint64(10) << "VoltageLimit"
                                                               << "4.549";
        QTest::newRow("5000 of 5000") << 5000 << 5000 << qint64(0) << "VoltageOK" << "5";
        QTest::newRow("4000 of 5000: at the limit") << 4000 << 5000 << qint64(20) << "VoltageNOK" << "4";
        QTest::newRow("3300 of 3300") << 3300 << 3300 << qint64(0) << "VoltageOK" << "3.3";
        QTest::newRow("missing: 0") << 0 << 1200 << qint64(100) << "VoltageNOK" << "0";
        QTest::newRow("absurd reading") << 2000000000 << 5000 << qint64(39999900) << "VoltageNOK" << "2e+06";
    }
    void voltageClasses()
    {
        QFETCH(int, measured);
        QFETCH(int, nominal);
        QFETCH(qint64, deviation);
        QFETCH(QString, className);
        QFETCH(QString, volts);
        QCOMPARE(VoltageGauge::deviationPercent(measured, nominal), deviation);
        QCOMPARE(VoltageGauge::className(measured, nominal, 10, 20), className);

        QVeltraNEV5USetup dialog;
        QSlider* slider = dialog.form()->horizontalSliderVUSB;
        QLabel* label = dialog.form()->labelSensorVUSB;
        dialog.showVoltage(slider, label, measured, nominal, 10, 20);
        QCOMPARE(slider->minimum(), nominal * 70 / 100);
        QCOMPARE(slider->maximum(), nominal * 130 / 100);
        QCOMPARE(slider->value(), qBound(slider->minimum(), measured, slider->maximum()));
        QCOMPARE(slider->accessibleName(), className);
        QCOMPARE(label->text(), volts);
    }

    // The style sheet colours the gauge by its class, also when the class changes.
    void voltageClassReachesTheStyleSheet()
    {
        QVeltraNEV5USetup dialog;
        dialog.setStyleSheet("QSlider[accessibleName=\"VoltageOK\"] { background: rgb(0, 200, 0); }"
                             "QSlider[accessibleName=\"VoltageNOK\"] { background: rgb(200, 0, 0); }");
        dialog.show();
        QSlider* slider = dialog.form()->horizontalSliderVUSB;
        auto colourAt = [slider]() { return slider->grab().toImage().pixelColor(1, 1); };
        dialog.showVoltage(slider, dialog.form()->labelSensorVUSB, 5000, 5000, 10, 20);
        QCOMPARE(colourAt(), QColor(0, 200, 0));
        dialog.showVoltage(slider, dialog.form()->labelSensorVUSB, 3000, 5000, 10, 20);
        QCOMPARE(colourAt(), QColor(200, 0, 0));
    }

    void dataReadLayouts_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("lowMinimum");
        QTest::addColumn<int>("lowMaximum");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("CPLD") << "NOVA Series" << QStringList{"USB", "Sensor", "CPLD", "CPU"}
                              << QStringList{"USB", "Sensor", "CPLD", "CPU"} << 2310 << 4290 << false;
        QTest::newRow("FPGA") << "TERAN-TERAN2 Series" << QStringList{"USB", "Sensor", "FPGA-low", "FPGA-high"}
                              << QStringList{"USB", "Sensor", "FPGA Low", "FPGA High"} << 840 << 1560 << true;
        QTest::newRow("FPGA, other case") << "teran-teran2 SERIES"
                                          << QStringList{"USB", "Sensor", "FPGA-low", "FPGA-high"}
                                          << QStringList{"USB", "Sensor", "FPGA Low", "FPGA High"} << 840 << 1560
                                          << true;
    }
    void dataReadLayouts()
    {
        QFETCH(QString, unit);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, keys);
        QFETCH(int, lowMinimum);
        QFETCH(int, lowMaximum);
        QFETCH(bool, renamed);
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{unit, "lib.so", {"Sensor 1"}, nullptr}});
        dialog.listHardware();
        auto* ui = dialog.form();
        const QList<int> volts = {4600, 4400, lowMinimum * 100 / 70, 0};
        QJsonObject entry{{"Serial", "SN-0042"}, {"SensorSerial", "ID-7"}, {"Firmware", "2.1.0"},
                          {"Technology", "CMOS"}, {"Size", "2"}, {"ShootCounter", 1234},
                          {"Generator", QJsonObject{{"Inside", true}}}};
        for (int i = 0; i < 3; ++i)
            entry.insert(keys.at(i), volts.at(i));
        dialog.dataRead(sensorAnswer(unit, "Sensor 1", entry));

        const QList<QGroupBox*> groups = {ui->groupBoxVUSB, ui->groupBoxVSensor, ui->groupBoxVFPGALow,
                                          ui->groupBoxVFPGAHigh};
        const QList<QSlider*> sliders = {ui->horizontalSliderVUSB, ui->horizontalSliderVSensor,
                                         ui->horizontalSliderVFPGALow, ui->horizontalSliderVFPGAHigh};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(groups.at(i)->title(), titles.at(i));
            QVERIFY(sliders.at(i)->isEnabled());
        }
        QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageOK"));
        QCOMPARE(ui->horizontalSliderVSensor->accessibleName(), QStringLiteral("VoltageLimit"));
        QCOMPARE(ui->horizontalSliderVFPGALow->minimum(), lowMinimum);
        QCOMPARE(ui->horizontalSliderVFPGALow->maximum(), lowMaximum);
        QCOMPARE(ui->horizontalSliderVFPGAHigh->accessibleName(), QStringLiteral("VoltageNOK")); // missing: 0
        QCOMPARE(ui->labelSensorVFPGAHigh->text(), QStringLiteral("0"));
        QCOMPARE(ui->editSensorSerial->text(), QStringLiteral("SN-0042"));
        QCOMPARE(ui->editSensorIDHard->text(), QStringLiteral("Sensor 1"));
        QCOMPARE(ui->editSensorID->text(), QStringLiteral("ID-7"));
        QCOMPARE(ui->editFirmware->text(), QStringLiteral("2.1.0"));
        QCOMPARE(ui->editSensorType->text(), QStringLiteral("CMOS"));
        QCOMPARE(ui->editSensorSize->text(), QStringLiteral("2"));
        QCOMPARE(ui->editSensorShoots->text(), QStringLiteral("1234"));
        QVERIFY(ui->chkShowQBeamPolarInfos->isEnabled());

        QTreeWidgetItem* sensor = sensorItem(ui->treeWidget, 0, 0);
        QCOMPARE(sensor->text(0), renamed ? QStringLiteral("SN-0042") : QStringLiteral("Sensor 1"));
        QCOMPARE(sensor->data(0, Qt::UserRole).toString(), QStringLiteral("Sensor 1"));

        // Later answers still find the sensor by its name; absent keys leave
        // their fields, and the generator can switch the Q-Beam box off.
        dialog.dataRead(sensorAnswer(unit, "Sensor 1", {{"Firmware", "2.2.0"}, {"Generator", QJsonObject{{"Inside", false}}}}));
        QCOMPARE(ui->editFirmware->text(), QStringLiteral("2.2.0"));
        QCOMPARE(ui->editSensorType->text(), QStringLiteral("CMOS"));
        QCOMPARE(ui->editSensorSerial->text(), QStringLiteral("SN-0042"));
        QVERIFY(!ui->chkShowQBeamPolarInfos->isEnabled());
        QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageNOK"));
    }

    void dataReadLeavesThePanelForOtherAnswers()
    {
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{"Unit A", "lib.so", {"S1"}, nullptr}, {"Unit B", "lib.so", {"S1"}, nullptr}});
        dialog.listHardware();
        auto* ui = dialog.form();
        dialog.dataRead(sensorAnswer("Unit A", "S1", {{"Firmware", "1.0"}, {"USB", 5000}}));
        QCOMPARE(ui->editFirmware->text(), QStringLiteral("1.0"));
        for (const QString& other : {sensorAnswer("Unit B", "S1", {{"Firmware", "9.9"}}),
                                     sensorAnswer("Unit A", "S2", {{"Firmware", "9.9"}}), QStringLiteral("{not json"),
                                     QStringLiteral("[\"Unit A S1\"]"), QString()}) {
            dialog.dataRead(other);
            QCOMPARE(ui->editFirmware->text(), QStringLiteral("1.0"));
            QCOMPARE(ui->groupBoxVUSB->title(), QStringLiteral("USB"));
        }

        // With a unit current, the next answer empties the panel.
        ui->treeWidget->setCurrentItem(ui->treeWidget->topLevelItem(0));
        dialog.dataRead(sensorAnswer("Unit A", "S1", {{"Firmware", "1.1"}}));
        QCOMPARE(ui->editFirmware->text(), QString());
        QCOMPARE(ui->editSensorIDHard->text(), QString());
        for (QGroupBox* group : {ui->groupBoxVUSB, ui->groupBoxVSensor, ui->groupBoxVFPGALow, ui->groupBoxVFPGAHigh})
            QCOMPARE(group->title(), QStringLiteral("---"));
        QVERIFY(!ui->horizontalSliderVUSB->isEnabled());
        QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageOK"));
        QCOMPARE(ui->labelSensorVUSB->text(), QStringLiteral("0.1"));
        QVERIFY(!ui->chkShowQBeamPolarInfos->isEnabled());
    }

    void forceReadFlashFilesAsksTheCurrentSensor()
    {
        FakeUnit unit;
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{"Unit A", "lib.so", {"S1", "S2"}, &unit}});
        dialog.listHardware();
        QTreeWidget* tree = dialog.form()->treeWidget;
        tree->setCurrentItem(sensorItem(tree, 0, 1));
        dialog.forceReadFlashFiles();
        QCOMPARE(unit.unitStatuses.size(), 1);
        QCOMPARE(unit.unitStatuses.at(0).first, QStringLiteral("S2"));
        QCOMPARE(unit.unitStatuses.at(0).second, ForceReadAdvancedFlash);
        tree->setCurrentItem(tree->topLevelItem(0));
        dialog.forceReadFlashFiles();
        QCOMPARE(unit.unitStatuses.size(), 1);
    }

    // --- how the forms look -------------------------------------------------------------

    // Every control shown fits inside its window at no less than its minimum
    // size. The offscreen platform's 12-point font is about a third larger
    // than the 9-point font of the desktops the module runs on: the setup
    // dialog must fit at its opening size even so; the fixed-size dialogs and
    // the setup's smallest size are checked with a 9-point font. With
    // KRIX_SNAPSHOT_DIR set, each tab and dialog is saved as a PNG.
    void formsFitTheirWindows_data()
    {
        QTest::addColumn<int>("pointSize"); // 0: the platform's
        QTest::addColumn<QSize>("setupSize");
        QTest::newRow("platform font, opening size") << 0 << QSize(973, 598);
        QTest::newRow("9 pt, opening size") << 9 << QSize(973, 598);
        QTest::newRow("9 pt, smallest size") << 9 << QSize(720, 400);
    }
    void formsFitTheirWindows()
    {
        QFETCH(int, pointSize);
        QFETCH(QSize, setupSize);
        const QFont platformFont = QApplication::font();
        if (pointSize) {
            QFont font = platformFont;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
        const QString snapshots = qEnvironmentVariable("KRIX_SNAPSHOT_DIR");
        const QString tag = QStringLiteral("-%1pt-%2x%3")
                                .arg(QApplication::font().pointSize())
                                .arg(setupSize.width())
                                .arg(setupSize.height());
        QStringList faults;
        auto check = [&](QWidget* window, const QString& name) {
            QCoreApplication::processEvents();
            if (!snapshots.isEmpty())
                window->grab().save(QDir(snapshots).filePath(name + tag + ".png"));
            faults << KrixTest::layoutFaults(window, name);
        };

        store()->setValue("GUI", "Language", "en");
        {
            QVeltraNEV5USetup setup;
            setup.setStatusRequester([](hardwareStatus) {});
            setup.setHardwareUnits({{"TERAN-TERAN2 Series", "libVeltraXRayHardware.so", {"Sensor 1"}, nullptr},
                                    {"NOVA Series", "libVeltraXRayHardware.so", {"Sensor A", "Sensor B"}, nullptr}});
            setup.listHardware();
            setup.dataRead(sensorAnswer("TERAN-TERAN2 Series", "Sensor 1",
                                        {{"Serial", "SN-000123"}, {"SensorSerial", "0xA1B2C3"}, {"Firmware", "3.14.2"},
                                         {"Technology", "CMOS"}, {"Size", "2"}, {"ShootCounter", 4521},
                                         {"USB", 4960}, {"Sensor", 4420}, {"FPGA Low", 1190}, {"FPGA High", 2500}}));
            setup.show();
            QVERIFY(QTest::qWaitForWindowExposed(&setup));
            setup.resize(setupSize);
            QCOMPARE(setup.size(), setupSize);
            for (int i = 0; i < setup.form()->tabOptions->count(); ++i) {
                setup.form()->tabOptions->setCurrentIndex(i);
                check(&setup, QStringLiteral("setup-%1").arg(setup.form()->tabOptions->tabText(i)));
            }
        }
        if (pointSize && setupSize == QSize(973, 598)) {
            QVeltraDialogTechnicalSettings technical;
            technical.loadTechnicalSettings();
            technical.show();
            QVERIFY(QTest::qWaitForWindowExposed(&technical));
            check(&technical, "technical-settings");

            QVeltraDialogPassword password;
            password.show();
            QVERIFY(QTest::qWaitForWindowExposed(&password));
            check(&password, "password");
        }
        QApplication::setFont(platformFont);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

QTEST_MAIN(TestSetupDialog)
#include "tst_setupdialog.moc"
