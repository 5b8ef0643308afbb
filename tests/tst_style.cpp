// The built-in look: "KRIX Style.rcc" as the build leaves it beside the
// program, the sheet it holds, and what the sheet does to the widgets that
// carry the style hooks.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include "core/basedirectoryoverride.h"
#include "core/qveltrahelper.h"
#include "core/applicationidentity.h"
#include "ui/applicationstyle.h"
#include "testsupport.h"

namespace {

QStringList s_reports;

QString rccPath()
{
    return KrixTest::binDir() + QStringLiteral("/KRIX Style.rcc");
}

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

bool near(QRgb pixel, const QColor& expected)
{
    const QColor c(pixel);
    return qAbs(c.red() - expected.red()) <= 12 && qAbs(c.green() - expected.green()) <= 12
        && qAbs(c.blue() - expected.blue()) <= 12;
}

} // namespace

class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void resourceFileHoldsTheSheet();
    void everyVariableResolves();
    void imagesNamedBySheetExist();
    void qtParsesTheSheet();
    void startupAppliesTheResource();
    void paletteIsReadable_data();
    void paletteIsReadable();
    void voltageClassesColourTheGauge_data();
    void voltageClassesColourTheGauge();
    void mainPanelIsDarkAndButtonsShowIcons();
    void everyControlShowsFocus_data();
    void everyControlShowsFocus();

private:
    QString rawSheet() const;
    QString resolvedSheet() const;
    QMap<QString, QString> definitions() const;

    QTemporaryDir m_settings;
};

void TestStyle::initTestCase()
{
    KrixTest::isolateSettings(m_settings);
    QVeltraHelper::setMessageReporter([](const QString& message) { s_reports.append(message); });
    QVERIFY2(QFile::exists(rccPath()), qPrintable(rccPath() + " was not built"));
    QVERIFY(QResource::registerResource(rccPath()));
}

void TestStyle::cleanup()
{
    s_reports.clear();
    qApp->setStyleSheet(QString());
}

QString TestStyle::rawSheet() const
{
    QFile file(QStringLiteral(":/style/veltrastylesheet.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString TestStyle::resolvedSheet() const
{
    QString text = rawSheet();
    QVeltraHelper::substituteVariables(text);
    return text;
}

// The block's definitions as the substitution reads them; the palette
// values are plain colours and sizes that refer to no other variable.
QMap<QString, QString> TestStyle::definitions() const
{
    const QString text = rawSheet();
    const int open = text.indexOf(QLatin1String("{{"));
    const int close = text.indexOf(QLatin1String("}}"));
    QMap<QString, QString> result;
    if (open < 0 || close < open)
        return result;
    const QStringList lines = text.mid(open + 2, close - open - 2).split(QLatin1String("\r\n"));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const int equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('$')) && equals > 0)
            result.insert(line.left(equals), line.mid(equals + 1));
    }
    return result;
}

void TestStyle::resourceFileHoldsTheSheet()
{
    QVERIFY(QFile::exists(QStringLiteral(":/style/veltrastylesheet.qss")));
    const QString text = rawSheet();
    QVERIFY(text.startsWith(QLatin1String("{{")));
    // The block is split at CR LF only: a checkout with bare LF would leave
    // the whole block as one definition.
    QVERIFY2(text.contains(QLatin1String("\r\n")), "the sheet lost its CR LF line ends");
    QVERIFY(definitions().size() > 10);
}

void TestStyle::everyVariableResolves()
{
    const QString text = resolvedSheet();
    QVERIFY2(s_reports.isEmpty(), qPrintable(s_reports.join(QLatin1Char('\n'))));
    QVERIFY(!text.contains(QLatin1Char('$')));
    QVERIFY(!text.contains(QLatin1String("{{")));
    QVERIFY(!text.contains(QLatin1String("}}")));

    // Every definition is used somewhere: an unused one is a colour that was
    // meant to be applied and is not.
    const QString raw = rawSheet();
    const QString rules = raw.mid(raw.indexOf(QLatin1String("}}")) + 2);
    const QMap<QString, QString> defined = definitions();
    for (auto it = defined.constBegin(); it != defined.constEnd(); ++it) {
        const QRegularExpression use(QRegularExpression::escape(it.key()) + QStringLiteral("(?![A-Za-z0-9])"));
        QVERIFY2(rules.contains(use), qPrintable(it.key() + " is defined but not used"));
    }
}

void TestStyle::imagesNamedBySheetExist()
{
    const QString text = resolvedSheet();
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    int count = 0;
    for (auto it = url.globalMatch(text); it.hasNext(); ++count) {
        const QString path = it.next().captured(1).trimmed();
        QVERIFY2(path.startsWith(QLatin1String(":/")), qPrintable(path + " is not an embedded resource"));
        QVERIFY2(QFile::exists(path), qPrintable(path + " does not exist"));
        QVERIFY2(!QImage(path).isNull(), qPrintable(path + " is not a picture Qt can read"));
    }
    QVERIFY(count >= 5);
}

void TestStyle::qtParsesTheSheet()
{
    // The check below must be able to fail: a broken sheet is reported.
    KrixTest::MessageCapture capture;
    {
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: red "));
        QPushButton probe;
        probe.ensurePolished();
    }
    const bool brokenReported =
        capture.messages().filter(QStringLiteral("Could not parse application stylesheet")).size() > 0;
    capture.clear();

    qApp->setStyleSheet(resolvedSheet());
    {
        // The sheet is parsed when the first widget is polished.
        QPushButton button;
        button.setAccessibleName(QStringLiteral("QEMSetup"));
        button.ensurePolished();
        QSlider slider(Qt::Horizontal);
        slider.ensurePolished();
    }
    const QStringList warnings = capture.messages();
    QVERIFY(brokenReported);
    QVERIFY2(warnings.filter(QStringLiteral("Could not parse")).isEmpty(),
             qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestStyle::startupAppliesTheResource()
{
    QTemporaryDir base;
    QVERIFY(QFile::copy(rccPath(), base.filePath(QStringLiteral("KRIX Style.rcc"))));
    KrixBaseDirectory::setOverride(base.path());
    const ApplicationStyle::Source source = ApplicationStyle::select(QVeltraHelper::baseDirectory());
    KrixBaseDirectory::setOverride(QString());
    QCOMPARE(source, ApplicationStyle::Source::Resource);
    QVERIFY(s_reports.isEmpty());
    QCOMPARE(qApp->styleSheet(), resolvedSheet());
}

void TestStyle::paletteIsReadable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("minimum");

    // Body text 7:1, secondary text 4.5:1, large value text and state colours 3:1.
    QTest::newRow("text on dialogs") << "$ink" << "$surface" << 7.0;
    QTest::newRow("text on fields") << "$ink" << "$field" << 7.0;
    QTest::newRow("text on buttons") << "$ink" << "$raised" << 7.0;
    QTest::newRow("text on the panel") << "$ink" << "$panel" << 7.0;
    QTest::newRow("text on a selection") << "$ink" << "$selection" << 4.5;
    QTest::newRow("captions") << "$inkMuted" << "$surface" << 4.5;
    QTest::newRow("inactive tabs") << "$inkMuted" << "$panel" << 4.5;
    QTest::newRow("disabled text") << "$inkDisabled" << "$surface" << 3.0;
    QTest::newRow("log lines") << "$paperInk" << "$paper" << 7.0;
    QTest::newRow("log selection") << "$paperInk" << "$paperLine" << 7.0;
    QTest::newRow("values") << "$accent" << "$surface" << 4.5;
    QTest::newRow("group titles") << "$accent" << "$surface" << 4.5;
    QTest::newRow("voltage ok") << "$good" << "$field" << 3.0;
    QTest::newRow("voltage limit") << "$amber" << "$field" << 3.0;
    QTest::newRow("voltage not ok") << "$alarm" << "$field" << 3.0;
    QTest::newRow("close button under the pointer") << "$ink" << "$alarm" << 3.0;
}

void TestStyle::paletteIsReadable()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(double, minimum);
    const QMap<QString, QString> colours = definitions();
    const QColor fore(colours.value(text));
    const QColor back(colours.value(background));
    QVERIFY2(fore.isValid(), qPrintable(text));
    QVERIFY2(back.isValid(), qPrintable(background));
    const double ratio = contrast(fore, back);
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3").arg(text, background).arg(ratio)));
}

void TestStyle::voltageClassesColourTheGauge_data()
{
    QTest::addColumn<QString>("voltageClass");
    QTest::addColumn<QString>("colour");
    QTest::newRow("ok") << "VoltageOK" << "$good";
    QTest::newRow("limit") << "VoltageLimit" << "$amber";
    QTest::newRow("not ok") << "VoltageNOK" << "$alarm";
}

void TestStyle::voltageClassesColourTheGauge()
{
    QFETCH(QString, voltageClass);
    QFETCH(QString, colour);
    qApp->setStyleSheet(resolvedSheet());

    QSlider slider(Qt::Horizontal);
    slider.resize(200, 24);
    slider.setRange(0, 100);
    slider.setValue(80);
    slider.show();
    // The setup dialog switches the class on a live gauge the same way.
    slider.setAccessibleName(voltageClass);
    slider.style()->unpolish(&slider);
    slider.style()->polish(&slider);
    const QImage image = slider.grab().toImage();
    const QRgb filled = image.pixel(image.width() / 4, image.height() / 2);
    QVERIFY2(near(filled, QColor(definitions().value(colour))),
             qPrintable(QStringLiteral("%1 painted %2").arg(voltageClass, QColor(filled).name())));
}

void TestStyle::mainPanelIsDarkAndButtonsShowIcons()
{
    qApp->setStyleSheet(resolvedSheet());
    QWidget window;
    window.setObjectName(QStringLiteral("NEV5WClass"));
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("centralWidget"));
    window.resize(400, 188);
    panel->setGeometry(window.rect());
    auto* setup = new QPushButton(panel);
    setup->setAccessibleName(QStringLiteral("QEMSetup"));
    setup->setGeometry(327, 8, 26, 26);
    auto* close = new QPushButton(panel);
    close->setAccessibleName(QStringLiteral("QEMClose"));
    close->setGeometry(366, 8, 26, 26);
    window.show();

    const QImage picture = window.grab().toImage();
    // The gauge paints white ticks straight on the panel.
    const QColor middle(picture.pixel(100, 94));
    QVERIFY2(contrast(Qt::white, middle) >= 10.0, qPrintable(middle.name()));

    // Each button shows its picture: light pixels on the dark panel.
    for (QPushButton* button : {setup, close}) {
        const QImage face = button->grab().toImage();
        int light = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                light += QColor(face.pixel(x, y)).lightness() > 200;
        QVERIFY2(light > 20, qPrintable(button->accessibleName()));
    }
}

void TestStyle::everyControlShowsFocus_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"button", "OK button", "check box", "checked check box", "radio button", "slider",
                             "combo box", "line edit", "spin box"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The control with the keyboard focus must look clearly different from the same
// control without it, and must not change its size for it.
void TestStyle::everyControlShowsFocus()
{
    QFETCH(QString, kind);
    qApp->setStyleSheet(resolvedSheet());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    QWidget* control = nullptr;
    if (kind == QLatin1String("button") || kind == QLatin1String("OK button")) {
        auto* button = new QPushButton(QStringLiteral("Factory settings"), &window);
        if (kind == QLatin1String("OK button"))
            button->setAccessibleName(QStringLiteral("OK_32"));
        control = button;
    } else if (kind.endsWith(QLatin1String("check box"))) {
        auto* box = new QCheckBox(QStringLiteral("Correct dead pixels"), &window);
        box->setChecked(kind.startsWith(QLatin1String("checked")));
        control = box;
    } else if (kind == QLatin1String("radio button")) {
        control = new QRadioButton(QStringLiteral("Standard"), &window);
    } else if (kind == QLatin1String("slider")) {
        auto* slider = new QSlider(Qt::Horizontal, &window);
        slider->setRange(0, 100);
        slider->setValue(40);
        control = slider;
    } else if (kind == QLatin1String("combo box")) {
        auto* combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("TIFF"), QStringLiteral("PNG")});
        control = combo;
    } else if (kind == QLatin1String("line edit")) {
        control = new QLineEdit(QStringLiteral("C:/Images"), &window);
    } else {
        control = new QSpinBox(&window);
    }
    control->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(control);
    window.resize(260, 120);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    const QSize sizeWithout = control->sizeHint();
    const QImage without = control->grab().toImage();
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    const QImage with = control->grab().toImage();
    QCOMPARE(control->sizeHint(), sizeWithout);
    QCOMPARE(with.size(), without.size());

    // Pixels that change clearly (not a faint dotted line): at least a ring's worth.
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor a(with.pixel(x, y));
            const QColor b(without.pixel(x, y));
            changed += qAbs(a.lightness() - b.lightness()) > 80;
        }
    }
    QVERIFY2(changed >= 30, qPrintable(QStringLiteral("%1 pixels show the focus").arg(changed)));
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
