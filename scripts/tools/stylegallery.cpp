// Draws the module's dialogs and a sampler of every kind of control in the
// current look, one PNG each, so that the style can be checked by eye without
// driving the program to each dialog:
//   krixstylegallery [--base DIR] [--lang CODE] [--prefix TEXT] OUTPUT_FOLDER
// --base names the folder that holds "KRIX Style.rcc" or a "Style" folder (the
// program's own folder by default); the look is chosen there as at start-up.
// Dialogs whose classes are not part of the build are left out.
#include "core/basedirectoryoverride.h"
#include "core/qveltrahelper.h"
#include "core/applicationidentity.h"
#include "ui/applicationstyle.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"

#if __has_include("ui/dialogs/qveltranev5usetup.h")
#include "ui/dialogs/qveltranev5usetup.h"
// Set only when the setup dialog header exists; it turns on the setup pictures in gallerySetup and
// gallerySetupLive, and turns on invokeIfPresent.
#define KRIX_GALLERY_SETUP 1
#endif
#if __has_include("ui/dialogs/qveltradialogtechnicalsettings.h")
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
// Turns on the technical settings picture and invokeIfPresent.
#define KRIX_GALLERY_TECHNICAL 1
#endif
#if __has_include("ui/dialogs/qveltradialogpassword.h")
#include "ui/dialogs/qveltradialogpassword.h"
// Turns on the password dialog picture.
#define KRIX_GALLERY_PASSWORD 1
#endif

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The folder every picture is written to, set once by main from the last argument.
QString s_output;
// Text placed before every file name, for example "dark-" turns "controls" into
// "dark-controls.png"; empty when --prefix is not given.
QString s_prefix;

// Lets pending events (pointer, layout, polish) reach the widgets.
void settle()
{
    // Ten rounds of about 10 ms each: events posted while one round runs, such as a polish after a
    // show, are handled in a later round.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// Shows the widget, lets it lay out and polish, and writes it; `picture` may
// draw it instead (for states that need the pointer).
void save(QWidget* widget, const QString& name, const std::function<QImage()>& picture = {})
{
    widget->show();
    settle();
    // With no `picture`, the widget grabs itself; a callback may build the image another way, as
    // galleryMainButtons does to paint in hover states.
    const QImage image = picture ? picture() : widget->grab().toImage();
    const QString file = s_prefix + name + QStringLiteral(".png");
    // The size printed is the widget's, not the image's. A write that fails is reported on stderr,
    // and the gallery goes on to the next picture.
    if (image.save(QDir(s_output).filePath(file)))
        std::printf("%s (%dx%d)\n", qPrintable(file), widget->width(), widget->height());
    else
        std::fprintf(stderr, "krixstylegallery: cannot write %s\n", qPrintable(file));
    // Hidden again so that pictures taken later do not overlap it; callers that need it still
    // open, as gallerySetupLive does, show it again.
    widget->hide();
}

#if defined(KRIX_GALLERY_SETUP) || defined(KRIX_GALLERY_TECHNICAL)
// Runs a loading slot of a dialog when its class has one, so that the picture
// shows the stored settings rather than empty controls.
void invokeIfPresent(QObject* object, const char* name)
{
    // indexOfMethod wants the normalized signature, so "loadSettings" becomes "loadSettings()".
    // Only slots or invokable methods without arguments can be found, and a missing one does
    // nothing.
    const QByteArray signature = QByteArray(name) + "()";
    if (object->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(object, name);
}
#endif

// A resource that is not there gives a null icon, so the button shows only its text.
QIcon buttonIcon(const QString& name)
{
    const QString path = QStringLiteral(":/Resources/Buttons/") + name;
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

// Gives a slider the class the setup dialog gives a voltage gauge.
void showVoltage(QSlider* slider, int measured, int nominal)
{
    // The gauge spans 70% to 130% of nominal, for example 3500..6500 for 5000; nominal must not be
    // zero.
    slider->setRange(nominal * 70 / 100, nominal * 130 / 100);
    slider->setValue(measured);
    // Integer percentages: 4400 of 5000 gives 88, deviation 12, "VoltageLimit"; 2500 of 3300 gives
    // 75, deviation 25, "VoltageNOK"; 4950 of 5000 gives 99, deviation 1, "VoltageOK".
    const int deviation = qAbs(measured * 100 / nominal - 100);
    slider->setAccessibleName(deviation < 10   ? QStringLiteral("VoltageOK")
                              : deviation < 20 ? QStringLiteral("VoltageLimit")
                                               : QStringLiteral("VoltageNOK"));
    // A style sheet does not re-match a selector on accessibleName when that property changes, so
    // the slider is unpolished and polished again to pick up the new class.
    slider->style()->unpolish(slider);
    slider->style()->polish(slider);
}

QLabel* label(const QString& text, const QString& accessibleName = QString(), const QString& objectName = QString())
{
    // Empty names are left unset, so only selectors that need them are given.
    auto* l = new QLabel(text);
    if (!accessibleName.isEmpty())
        l->setAccessibleName(accessibleName);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

// Every control the dialogs use, with the style hooks they carry.
QDialog* sampler()
{
    auto* dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("Controls"));
    dialog->resize(760, 470);
    auto* top = new QVBoxLayout(dialog);
    auto* tabs = new QTabWidget;
    // Tabs share the whole bar width, so the picture shows how tab labels spread.
    tabs->tabBar()->setExpanding(true);
    top->addWidget(tabs);

    auto* page = new QWidget;
    tabs->addTab(page, QObject::tr("Image"));
    tabs->addTab(new QWidget, QObject::tr("Settings"));
    tabs->addTab(new QWidget, QObject::tr("Device"));
    auto* disabledTab = new QWidget;
    tabs->addTab(disabledTab, QObject::tr("About"));
    // Index 3 is "About", kept disabled to show a disabled tab.
    tabs->setTabEnabled(3, false);

    auto* grid = new QGridLayout(page);

    auto* info = new QGroupBox(QStringLiteral("Information"));
    auto* form = new QGridLayout(info);
    const QStringList titles{QStringLiteral("Serial number"), QStringLiteral("Sensor type"),
                             QStringLiteral("Firmware"), QStringLiteral("Shoots")};
    const QStringList values{QStringLiteral("0012345678901234"), QStringLiteral("KRX-S2"), QStringLiteral("2.4.1"),
                             QStringLiteral("1 532")};
    for (int i = 0; i < titles.size(); ++i) {
        form->addWidget(label(titles.at(i), QStringLiteral("DataTitle")), i, 0);
        auto* edit = new QLineEdit(values.at(i));
        edit->setReadOnly(true);
        edit->setAccessibleName(QStringLiteral("Data"));
        form->addWidget(edit, i, 1);
    }
    grid->addWidget(info, 0, 0);

    auto* voltages = new QGroupBox(QStringLiteral("Internal voltages"));
    auto* vgrid = new QGridLayout(voltages);
    // Three active gauges plus one disabled one, so the disabled slider look is shown too.
    const struct { const char* title; int measured; int nominal; const char* value; bool enabled; } gauges[] = {
        {"USB", 4950, 5000, "labelSensorVUSB", true},
        {"Sensor", 4400, 5000, "labelSensorVSensor", true},
        {"CPLD", 2500, 3300, "labelSensorVFPGALow", true},
        {"---", 100, 100, "labelSensorVFPGAHigh", false},
    };
    int row = 0;
    for (const auto& g : gauges) {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setTracking(false);
        showVoltage(slider, g.measured, g.nominal);
        slider->setEnabled(g.enabled);
        vgrid->addWidget(label(QString::fromLatin1(g.title)), row, 0);
        vgrid->addWidget(slider, row, 1);
        // The value label shows volts, for example 4950 gives "4.95", and carries the named object
        // name so style rules aimed at that name apply.
        vgrid->addWidget(label(QString::number(g.measured / 1000.0), QString(), QString::fromLatin1(g.value)), row, 2);
        ++row;
    }
    grid->addWidget(voltages, 0, 1);

    auto* settings = new QGroupBox(QStringLiteral("Image settings"));
    auto* sgrid = new QGridLayout(settings);
    const struct { const char* title; int value; const char* valueName; } sliders[] = {
        {"Gamma", 100, "label_Gamma_Value"}, {"Luminosity", 0, "label_Luminosity_Value"},
        {"Contrast", 25, "label_Contrast_Value"}};
    row = 0;
    for (const auto& s : sliders) {
        auto* slider = new QSlider(Qt::Horizontal);
        // The same range -100..300 for each slider; the accessible name is its title, as a style
        // hook.
        slider->setRange(-100, 300);
        slider->setValue(s.value);
        slider->setAccessibleName(QString::fromLatin1(s.title));
        sgrid->addWidget(label(QString::fromLatin1(s.title)), row, 0);
        sgrid->addWidget(slider, row, 1);
        sgrid->addWidget(label(QString::number(s.value), QString(), QString::fromLatin1(s.valueName)), row, 2);
        ++row;
    }
    // Left at its default range so that 40 sits inside it; disabled to show the disabled look.
    auto* disabledSlider = new QSlider(Qt::Horizontal);
    disabledSlider->setValue(40);
    disabledSlider->setEnabled(false);
    sgrid->addWidget(label(QStringLiteral("Sharpen")), row, 0);
    sgrid->addWidget(disabledSlider, row, 1);
    grid->addWidget(settings, 1, 0);

    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* ogrid = new QGridLayout(options);
    auto* checked = new QCheckBox(QStringLiteral("Show thumbnails"));
    checked->setChecked(true);
    ogrid->addWidget(checked, 0, 0);
    ogrid->addWidget(new QCheckBox(QStringLiteral("Show preview")), 1, 0);
    auto* disabledCheck = new QCheckBox(QStringLiteral("Show Q-Beam Polar information"));
    disabledCheck->setEnabled(false);
    ogrid->addWidget(disabledCheck, 2, 0);
    auto* radioA = new QRadioButton(QStringLiteral("Standard"));
    radioA->setChecked(true);
    ogrid->addWidget(radioA, 0, 1);
    ogrid->addWidget(new QRadioButton(QStringLiteral("Advanced")), 1, 1);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("English"), QStringLiteral("Français")});
    ogrid->addWidget(combo, 3, 0);
    auto* spin = new QSpinBox;
    spin->setValue(42);
    ogrid->addWidget(spin, 3, 1);
    auto* edit = new QLineEdit(QStringLiteral("C:/Images"));
    ogrid->addWidget(edit, 4, 0, 1, 2);
    grid->addWidget(options, 1, 1);

    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto* unit = new QTreeWidgetItem(tree, {QStringLiteral("VELTRA Simulator")});
    // Top-level units can be checked but not selected, so only sensors take the selection colour.
    unit->setFlags((unit->flags() & ~Qt::ItemIsSelectable) | Qt::ItemIsUserCheckable);
    unit->setCheckState(0, Qt::Checked);
    auto* sensor = new QTreeWidgetItem(unit, {QStringLiteral("KRX-S2 #1-1")});
    new QTreeWidgetItem(unit, {QStringLiteral("KRX-S2 #1-2")});
    auto* ignored = new QTreeWidgetItem(tree, {QStringLiteral("TERAN-TERAN2 Series")});
    ignored->setFlags((ignored->flags() & ~Qt::ItemIsSelectable) | Qt::ItemIsUserCheckable);
    ignored->setCheckState(0, Qt::Unchecked);
    new QTreeWidgetItem(ignored, {QStringLiteral("TERAN #2-1")});
    tree->expandItem(unit);
    // A sensor is made current so the picture shows a selected row.
    tree->setCurrentItem(sensor);
    // Capped so the tree does not take the height the group boxes need.
    tree->setMaximumHeight(110);
    grid->addWidget(tree, 2, 0, 1, 2);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    top->addWidget(line);

    auto* buttons = new QHBoxLayout;
    auto* plain = new QPushButton(QStringLiteral("Factory settings"));
    buttons->addWidget(plain);
    auto* disabled = new QPushButton(QStringLiteral("Extract FFC"));
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    buttons->addStretch();
    // The accessible names are style hooks for icon buttons; the 24x24 icon size applies even when
    // the icon resource is missing.
    auto* cancel = new QPushButton(buttonIcon(QStringLiteral("Cancel.svg")), QStringLiteral("Cancel"));
    cancel->setAccessibleName(QStringLiteral("Close_32"));
    cancel->setIconSize(QSize(24, 24));
    auto* ok = new QPushButton(buttonIcon(QStringLiteral("OK.svg")), QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("Checked_32"));
    ok->setIconSize(QSize(24, 24));
    // OK is the default button, to show the default-button look.
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    top->addLayout(buttons);
    // The caller owns the dialog; every widget built above is its child through the layouts.
    return dialog;
}

// The setup and close buttons of the main window on its panel, at rest,
// under the pointer and pressed.
void galleryMainButtons()
{
    QWidget frame;
    // The window and panel object names let the main window's style rules reach these buttons.
    frame.setObjectName(QStringLiteral("NEV5WClass"));
    auto* panel = new QWidget(&frame);
    panel->setObjectName(QStringLiteral("centralWidget"));
    // Three columns 70 px apart and two rows 40 px apart, plus margins: 230x100.
    frame.resize(3 * 70 + 20, 2 * 40 + 20);
    panel->setGeometry(frame.rect());
    // Columns: at rest, under the pointer, pressed.
    QList<QPushButton*> hovered;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            auto* button = new QPushButton(panel);
            // No focus, so no focus frame mixes into the three states.
            button->setFocusPolicy(Qt::NoFocus);
            button->setAccessibleName(row == 0 ? QStringLiteral("QEMSetup") : QStringLiteral("QEMClose"));
            // Button corners at x 20, 90, 160 and y 12, 52, each 26 px square.
            button->setGeometry(20 + column * 70, 12 + row * 40, 26, 26);
            if (column == 1)
                hovered.append(button);
            else if (column == 2)
                button->setDown(true);
        }
    }
    // Only the real pointer makes a button hovered: move it over each one in
    // turn and paint that button into the picture.
    save(&frame, QStringLiteral("mainbuttons"), [&] {
        // The panel sits at the frame's origin, so a button's geometry is also its place in this
        // picture.
        QImage picture = frame.grab().toImage();
        for (QPushButton* button : qAsConst(hovered)) {
            QCursor::setPos(button->mapToGlobal(button->rect().center()));
            // The hover state is drawn only after the enter event has been handled, hence settle()
            // after each move.
            settle();
            QPainter painter(&picture);
            painter.drawImage(button->geometry().topLeft(), button->grab().toImage());
        }
        // The pointer is moved away so that later pictures show no hover.
        QCursor::setPos(0, 0);
        return picture;
    });
}

// The tool tip of the setup button, as the pointer resting on it shows it.
void galleryToolTip()
{
    QWidget anchor;
    anchor.resize(10, 10);
    anchor.show();
    settle();
    // The tool tip is a top-level window of its own, so it is searched for among top-level widgets
    // rather than found through the anchor.
    QToolTip::showText(anchor.mapToGlobal(QPoint(5, 5)), QObject::tr("Setup"), &anchor);
    settle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // QTipLabel is Qt's own tool tip class; if none is visible, no picture is written.
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            save(widget, QStringLiteral("tooltip"));
            break;
        }
    }
    QToolTip::hideText();
}

// A combo box's list and a text field's context menu, as they pop up.
void galleryPopups()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("English"), QStringLiteral("Français"), QStringLiteral("Deutsch"),
                     QStringLiteral("Español")});
    // "Français" is current so the list shows a highlighted entry.
    combo->setCurrentIndex(1);
    auto* edit = new QLineEdit(QStringLiteral("C:/Images"));
    layout->addWidget(combo);
    layout->addWidget(edit);
    dialog.resize(240, 80);
    dialog.show();
    settle();

    combo->showPopup();
    settle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // QComboBoxPrivateContainer is the top-level window Qt uses for a combo's popup list; it
        // is taken only while visible.
        if (widget->inherits("QComboBoxPrivateContainer") && widget->isVisible()) {
            save(widget, QStringLiteral("combolist"));
            break;
        }
    }
    combo->hidePopup();

    // The caller owns the menu this call returns; unique_ptr deletes it when the function ends.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    menu->popup(edit->mapToGlobal(QPoint(10, 10)));
    settle();
    // save() hides the menu after the picture.
    save(menu.get(), QStringLiteral("contextmenu"));
}

// The log and the manual step dialog are built before the language is
// installed, as the main window builds them.
void galleryLog(QVeltraDialogLogger& log)
{
    // The log comes from main, which built it before the translators were installed.
    log.setGeometry(0, 0, 640, 480);
    log.show();
    // Lines reach the window only while it is open; advanced ones only with the box checked.
    if (auto* advanced = log.findChild<QCheckBox*>(QStringLiteral("checkBoxAdvanced")))
        advanced->click();
    log.addLine(QStringLiteral("loading of VeltraXRayHardware: "));
    log.addAdvancedLine(QStringLiteral("[bold,darkCyan]FSM changes to Flashing"));
    log.addLine(QStringLiteral("Simulator: VELTRA Simulator flashed"));
    log.addAdvancedLine(QStringLiteral("[bold,darkCyan]FSM changes to Armed"));
    log.addLine(QStringLiteral("[bold,red]The image could not be stored in C:/Images; no rebuild for it."));
    log.addLine(QStringLiteral("[italic,darkGreen]Image 3f2c… stored"));
    save(&log, QStringLiteral("log"));
}

void galleryManualStep(QVeltraDialogManualStep& step)
{
    // The dialog is shown in the Armed state with a sample reading, so its data fields are filled.
    step.updateStatus(Armed);
    step.setReadData(QStringLiteral("[{\"VELTRA Simulator KRX-S2 #1-1\":[{\"USB\":4980,\"Sensor\":5010}]},"
                                    "{\"serialNumber\":\"0012345678901234\"}]"));
    save(&step, QStringLiteral("manualstep"));
}

// "Save log file as" as the log window opens it, on an empty folder.
void galleryFileDialog()
{
    QFileDialog dialog(nullptr, QCoreApplication::translate("QVeltraDialogLogger", "Save log file as"));
    // A Qt-drawn dialog, unlike a native one, can be grabbed and takes the application's style.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Translated in the logger's context, so the texts match those of the real dialog.
    dialog.setNameFilters({QCoreApplication::translate("QVeltraDialogLogger", "Text files (*.txt)"),
                           QCoreApplication::translate("QVeltraDialogLogger", "Any files (*)")});
    QVeltraDialogLogger::setUpSaveDialog(dialog);
    // A fresh empty folder makes the file list the same on every run; it is removed when the
    // function returns.
    QTemporaryDir folder;
    dialog.setDirectory(folder.path());
    save(&dialog, QStringLiteral("savelog"));
}

void galleryMessage()
{
    // A warning with one OK button, to show the icon and the button row.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("information"),
                    QStringLiteral("There is not enough space on the data disk.\nYou must fix this problem before "
                                   "acquiring new images."),
                    QMessageBox::Ok);
    save(&box, QStringLiteral("message"));
}

void gallerySetup()
{
#ifdef KRIX_GALLERY_SETUP
    QVeltraNEV5USetup setup;
    // Fills the controls from the stored settings before the gauges are overwritten.
    invokeIfPresent(&setup, "loadSettings");
    // Voltages as a sensor reports them, one of each class.
    const struct { const char* slider; int measured; int nominal; } volts[] = {
        {"horizontalSliderVUSB", 4980, 5000}, {"horizontalSliderVSensor", 4450, 5000},
        {"horizontalSliderVFPGALow", 2500, 3300}, {"horizontalSliderVFPGAHigh", 3290, 3300}};
    // Traced through showVoltage: 4980 gives OK, 4450 gives Limit (89%), 2500 of 3300 gives NOK
    // (75%), 3290 of 3300 gives OK (99%); a slider that is not found is skipped.
    for (const auto& v : volts) {
        if (auto* slider = setup.findChild<QSlider*>(QString::fromLatin1(v.slider))) {
            slider->setEnabled(true);
            showVoltage(slider, v.measured, v.nominal);
        }
    }
    auto* tabs = setup.findChild<QTabWidget*>(QStringLiteral("tabOptions"));
    // With no tab widget, one picture, "setup-1", is taken of the dialog as it opens.
    const int count = tabs ? tabs->count() : 1;
    for (int i = 0; i < count; ++i) {
        if (tabs)
            tabs->setCurrentIndex(i);
        // One picture per tab, numbered from 1.
        save(&setup, QStringLiteral("setup-%1").arg(i + 1));
    }
#endif
#ifdef KRIX_GALLERY_TECHNICAL
    QVeltraDialogTechnicalSettings technical;
    invokeIfPresent(&technical, "loadTechnicalSettings");
    save(&technical, QStringLiteral("technical"));
#endif
#ifdef KRIX_GALLERY_PASSWORD
    QVeltraDialogPassword password;
    save(&password, QStringLiteral("password"));
#endif
}

// The setup dialog opened in English, every tab seen, then switched to
// `language` with its language list.
void gallerySetupLive(const QString& language)
{
#ifdef KRIX_GALLERY_SETUP
    // English was already shown by gallerySetup, so nothing is redone for it.
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return;
    // Installs the English translators, so the dialog opens in English as it would before the user
    // switches language.
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), QStringLiteral("en"));
    QVeltraNEV5USetup setup;
    auto* tabs = setup.findChild<QTabWidget*>(QStringLiteral("tabOptions"));
    auto* languages = setup.findChild<QComboBox*>(QStringLiteral("cmbLanguage"));
    if (!tabs || !languages)
        return;
    // English is picked first so that the later change to `language` is a real change in the list.
    languages->setCurrentIndex(languages->findData(QStringLiteral("en")));
    setup.show();
    settle();
    // Each tab is visited once in English, so every page has been shown before the switch.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        settle();
    }
    // The list entries are looked up by two-letter code, for example "fr_FR" gives "fr"; a
    // language not in the list leaves English selected.
    const int item = languages->findData(QLocale(language).name().left(2));
    if (item >= 0)
        languages->setCurrentIndex(item);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        save(&setup, QStringLiteral("setup-live-%1").arg(i + 1));
        // save() hides the dialog, so it is shown again for the next tab.
        setup.show();
    }
    setup.hide();
#else
    Q_UNUSED(language)
#endif
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ApplicationIdentity::set();
    // mid(1) drops the program name.
    QStringList args = app.arguments().mid(1);
    QString language = QStringLiteral("en");
    // Each option takes the next argument as its value; an unknown option is dropped with its
    // value, and an option given last gets an empty value.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        const QString value = args.isEmpty() ? QString() : args.takeFirst();
        if (option == QLatin1String("--base"))
            KrixBaseDirectory::setOverride(QDir(value).absolutePath());
        else if (option == QLatin1String("--lang"))
            language = QVeltraHelper::normalizeLanguage(value);
        else if (option == QLatin1String("--prefix"))
            s_prefix = value;
    }
    // Exactly one output folder must remain after the options; otherwise the tool exits with 2.
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: krixstylegallery [--base DIR] [--lang CODE] [--prefix TEXT] OUTPUT_FOLDER\n");
        return 2;
    }
    s_output = args.first();
    // mkpath creates any missing parent folders too.
    QDir().mkpath(s_output);

    // A broken sheet must show up in the pictures, not stop them behind a box.
    QVeltraHelper::setMessageReporter(
        [](const QString& message) { std::fprintf(stderr, "style: %s\n", qPrintable(message)); });
    // Writing the log to a file is turned off.
    QVeltraDialogLogger log;
    log.setFileLogging(false);
    QVeltraDialogManualStep step;
    // The translators and the style are set up only after the log and manual step dialogs exist.
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
    // The look is chosen from the base folder, which --base may have changed.
    ApplicationStyle::select(QVeltraHelper::baseDirectory());

    // The sampler is the only dialog here created on the heap, so it is wrapped for deletion.
    std::unique_ptr<QDialog> controls(sampler());
    save(controls.get(), QStringLiteral("controls"));
    galleryMainButtons();
    galleryToolTip();
    galleryPopups();
    galleryLog(log);
    galleryManualStep(step);
    galleryFileDialog();
    galleryMessage();
    gallerySetup();
    // Runs last: it reinstalls the translators for English, so any picture taken after it would no
    // longer be in `language`.
    gallerySetupLive(language);
    return 0;
}
