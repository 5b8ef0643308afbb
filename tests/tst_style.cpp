// The built-in look: "KRIX Style.rcc" as the build leaves it beside the
// program, the sheet it holds, and what the sheet does to the widgets that
// carry the style hooks.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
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
    // The built program leaves the resource file in the binary directory, so a missing file means
    // the resource step of the build did not run.
    return KrixTest::binDir() + QStringLiteral("/KRIX Style.rcc");
}

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: each sRGB channel in 0..1 is made linear, then the three are weighted,
    // with green counting most.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The 0.05 added to both sides keeps black from dividing by zero. White on black gives (1.0 +
    // 0.05) / (0.0 + 0.05) = 21, the largest ratio. Equal colours give 1.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    // The lighter colour is always the numerator, so the argument order does not matter and the
    // result is at least 1.
    return la > lb ? la / lb : lb / la;
}

// Allows 12 levels per channel, so a little anti-aliasing or blending still matches. For example,
// expected (64,160,64) against pixel (70,150,60) passes, but a blue of 80 would fail.
bool near(QRgb pixel, const QColor& expected)
{
    // QColor(QRgb) drops the alpha, so only the opaque channels are compared.
    const QColor c(pixel);
    return qAbs(c.red() - expected.red()) <= 12 && qAbs(c.green() - expected.green()) <= 12
        && qAbs(c.blue() - expected.blue()) <= 12;
}

// One CSS-like block of the resolved sheet: the comma-separated selectors that share it and its
// declarations keyed by property name.
struct Rule
{
    QStringList selectors;
    QMap<QString, QString> properties;
};

// The rules of a resolved sheet, comments dropped.
QList<Rule> parseRules(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QList<Rule> rules;
    // Matches a run of selector text and a brace body with no braces inside. The sheet must be
    // flat, which holds once the {{ }} definition block has been replaced.
    const QRegularExpression block(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    // For example, "QPushButton, QLabel#x { color: #fff; border: none }" yields the selectors
    // QPushButton and QLabel#x, with color → #fff and border → none.
    for (auto it = block.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        Rule rule;
        // simplified() trims and collapses inner whitespace, so exact string compares against
        // names like "QWidget#centralWidget" work whatever the sheet's layout.
        for (const QString& selector : match.captured(1).split(QLatin1Char(',')))
            rule.selectors.append(selector.simplified());
        for (const QString& declaration : match.captured(2).split(QLatin1Char(';'))) {
            const int colon = declaration.indexOf(QLatin1Char(':'));
            // Skips the empty piece after a trailing ';' and any piece with no property name. A
            // property given twice in one block keeps its last value, because insert replaces.
            if (colon > 0)
                rule.properties.insert(declaration.left(colon).trimmed(), declaration.mid(colon + 1).trimmed());
        }
        rules.append(rule);
    }
    return rules;
}

// The colours a value paints: one plain colour, or every stop of a gradient.
// Empty for "transparent" and anything without a colour.
QList<QColor> coloursOf(const QString& value)
{
    QList<QColor> colours;
    // Only hex colours count, either six or three digits, and each must end at a word boundary.
    // Named colours and rgb() forms give nothing.
    const QRegularExpression hexColour(QStringLiteral("#[0-9a-fA-F]{6}\\b|#[0-9a-fA-F]{3}\\b"));
    // A gradient such as "stop:0 #334455, stop:1 #223344" gives both stops in order, so callers
    // can check text against every part of it.
    for (auto it = hexColour.globalMatch(value); it.hasNext();)
        colours.append(QColor(it.next().captured()));
    return colours;
}

QList<QColor> backgroundOf(const Rule& rule)
{
    // background-color wins; the background shorthand is read only when the former names no hex
    // colour.
    QList<QColor> colours = coloursOf(rule.properties.value(QStringLiteral("background-color")));
    if (colours.isEmpty())
        colours = coloursOf(rule.properties.value(QStringLiteral("background")));
    return colours;
}

// What a selector's text sits on when its rule sets no background of its
// own: the main window's panel, the log's sheet, or a dialog.
QList<QColor> inheritedBackground(const QString& selector, const QList<Rule>& rules)
{
    // Returns the background of the first rule that lists exactly the wanted selector and paints a
    // colour. It returns an empty list when no such rule exists, and then the caller has nothing
    // to check.
    const auto ruleFor = [&rules](const QString& wanted) {
        for (const Rule& rule : rules) {
            if (rule.selectors.contains(wanted) && !backgroundOf(rule).isEmpty())
                return backgroundOf(rule);
        }
        return QList<QColor>();
    };
    // The main window and its picture buttons sit on the central panel. These names are checked
    // first, so "QPushButton#pushButtonSetup:focus" is measured against the panel and not against
    // a dialog.
    static const QStringList onThePanel = {QStringLiteral("centralWidget"), QStringLiteral("NEV5WClass"),
                                           QStringLiteral("QEMSetup"),      QStringLiteral("QEMClose"),
                                           QStringLiteral("pushButtonSetup"), QStringLiteral("pushButtonClose")};
    for (const QString& name : onThePanel) {
        if (selector.contains(name))
            return ruleFor(QStringLiteral("QWidget#centralWidget"));
    }
    if (selector.contains(QLatin1String("listWidgetLogger")))
        return ruleFor(QStringLiteral("QListWidget#listWidgetLogger"));
    // Any selector not matched above is taken to sit on a dialog.
    if (selector.startsWith(QLatin1String("QMenu")))
        return ruleFor(QStringLiteral("QMenu"));
    return ruleFor(QStringLiteral("QDialog"));
}

// Disabled controls are exempt from the text contrast minimum.
bool disabled(const QString& selector)
{
    // Matches the pseudo-state anywhere in the selector, so "QPushButton:disabled:hover" is exempt
    // as well.
    return selector.contains(QLatin1String(":disabled"));
}

} // namespace

// QtTest runs the private slots in declaration order, with cleanup() after each one. The _data
// slots feed their rows to the slot of the same name.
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
    void everyTextColourReads();
    void everyFocusRingStandsOut();
    void progressBarTextReads();

private:
    // Both read the sheet from the registered resource, so they work only after initTestCase has
    // registered the .rcc file.
    QString rawSheet() const;
    QString resolvedSheet() const;
    QMap<QString, QString> definitions() const;

    // Kept for the life of the test object, so the isolated settings location stays on disk for
    // every test.
    QTemporaryDir m_settings;
};

void TestStyle::initTestCase()
{
    KrixTest::isolateSettings(m_settings);
    // Collects every message the helper reports. Tests assert that none arrived, since a report
    // means the sheet or resource had a problem.
    QVeltraHelper::setMessageReporter([](const QString& message) { s_reports.append(message); });
    QVERIFY2(QFile::exists(rccPath()), qPrintable(rccPath() + " was not built"));
    // Maps the file's contents under ":/", where rawSheet and the url() paths look them up.
    QVERIFY(QResource::registerResource(rccPath()));
}

void TestStyle::cleanup()
{
    s_reports.clear();
    // Leaves the application unstyled, so each test sets the sheet it needs and no polish carries
    // over.
    qApp->setStyleSheet(QString());
}

QString TestStyle::rawSheet() const
{
    QFile file(QStringLiteral(":/style/veltrastylesheet.qss"));
    // An unreadable resource yields an empty string, so the callers' checks fail rather than
    // crash.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString TestStyle::resolvedSheet() const
{
    QString text = rawSheet();
    // Works in place on the local copy, so the raw text stays available for definitions().
    QVeltraHelper::substituteVariables(text);
    return text;
}

// The block's definitions as the substitution reads them; the palette
// values are plain colours and sizes that refer to no other variable.
QMap<QString, QString> TestStyle::definitions() const
{
    const QString text = rawSheet();
    // Only the first {{ and the first }} are used. Text after the first }} is the rules.
    const int open = text.indexOf(QLatin1String("{{"));
    const int close = text.indexOf(QLatin1String("}}"));
    QMap<QString, QString> result;
    if (open < 0 || close < open)
        return result;
    // For example, a line "$ink=#e0e0e0" gives the key "$ink" (the dollar sign is kept) and the
    // value "#e0e0e0". The key is not trimmed, so "$ink = ..." would store "$ink " with a trailing
    // space.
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
    // More than ten definitions proves the CR LF split worked; a single unsplit block would give
    // at most one.
    QVERIFY(definitions().size() > 10);
}

void TestStyle::everyVariableResolves()
{
    const QString text = resolvedSheet();
    QVERIFY2(s_reports.isEmpty(), qPrintable(s_reports.join(QLatin1Char('\n'))));
    // Any '$' left over is a variable that the substitution did not replace.
    QVERIFY(!text.contains(QLatin1Char('$')));
    QVERIFY(!text.contains(QLatin1String("{{")));
    QVERIFY(!text.contains(QLatin1String("}}")));

    // Every definition is used somewhere: an unused one is a colour that was
    // meant to be applied and is not.
    const QString raw = rawSheet();
    // The definitions themselves are cut off, so a variable is not counted as used merely because
    // it is defined.
    const QString rules = raw.mid(raw.indexOf(QLatin1String("}}")) + 2);
    const QMap<QString, QString> defined = definitions();
    for (auto it = defined.constBegin(); it != defined.constEnd(); ++it) {
        // The lookahead stops "$ink" from counting a use of "$inkMuted" as its own.
        const QRegularExpression use(QRegularExpression::escape(it.key()) + QStringLiteral("(?![A-Za-z0-9])"));
        QVERIFY2(rules.contains(use), qPrintable(it.key() + " is defined but not used"));
    }
}

void TestStyle::imagesNamedBySheetExist()
{
    const QString text = resolvedSheet();
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    int count = 0;
    // count grows once per url(), and fewer than five fails the test, which catches a regex or
    // sheet that names no images at all.
    for (auto it = url.globalMatch(text); it.hasNext(); ++count) {
        const QString path = it.next().captured(1).trimmed();
        // Only ":/" paths are accepted, so the sheet never depends on files beside the program.
        QVERIFY2(path.startsWith(QLatin1String(":/")), qPrintable(path + " is not an embedded resource"));
        QVERIFY2(QFile::exists(path), qPrintable(path + " does not exist"));
        // Existing is not enough: the file must also decode as an image.
        QVERIFY2(!QImage(path).isNull(), qPrintable(path + " is not a picture Qt can read"));
    }
    QVERIFY(count >= 5);
}

void TestStyle::qtParsesTheSheet()
{
    // The check below must be able to fail: a broken sheet is reported.
    KrixTest::MessageCapture capture;
    {
        // The missing closing brace makes Qt's parser fail. The probe must be polished before Qt
        // reads the sheet, and it is destroyed at the end of the block.
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: red "));
        QPushButton probe;
        probe.ensurePolished();
    }
    const bool brokenReported =
        capture.messages().filter(QStringLiteral("Could not parse application stylesheet")).size() > 0;
    // Clears the capture, so the warnings checked below come only from the real sheet.
    capture.clear();

    qApp->setStyleSheet(resolvedSheet());
    {
        // The sheet is parsed when the first widget is polished.
        QPushButton button;
        // The accessible name pulls in the main window's Setup button rules, and the slider pulls
        // in the gauge rules.
        button.setAccessibleName(QStringLiteral("QEMSetup"));
        button.ensurePolished();
        QSlider slider(Qt::Horizontal);
        slider.ensurePolished();
    }
    const QStringList warnings = capture.messages();
    // Checked only after the real sheet, so a capture that sees nothing cannot pass silently.
    QVERIFY(brokenReported);
    QVERIFY2(warnings.filter(QStringLiteral("Could not parse")).isEmpty(),
             qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestStyle::startupAppliesTheResource()
{
    QTemporaryDir base;
    // A fresh directory holding only the resource file, so select() can find nothing else there.
    QVERIFY(QFile::copy(rccPath(), base.filePath(QStringLiteral("KRIX Style.rcc"))));
    KrixBaseDirectory::setOverride(base.path());
    const ApplicationStyle::Source source = ApplicationStyle::select(QVeltraHelper::baseDirectory());
    // The override is reset before any check, so a failed comparison cannot leave later tests
    // pointing at a deleted directory.
    KrixBaseDirectory::setOverride(QString());
    QCOMPARE(source, ApplicationStyle::Source::Resource);
    QVERIFY(s_reports.isEmpty());
    // The applied sheet must be the resource's sheet with its variables substituted, character for
    // character.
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
    // A name missing from the definitions gives an empty string, and so an invalid QColor, which
    // the next checks report by name.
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
    // The value is 80 of 100, so the filled part of the groove covers about the left 80 %. The
    // sample at x = 50, y = 12 lies well inside it, away from the handle.
    slider.resize(200, 24);
    slider.setRange(0, 100);
    slider.setValue(80);
    slider.show();
    // The setup dialog switches the class on a live gauge the same way.
    slider.setAccessibleName(voltageClass);
    // A widget's rules are matched when it is polished, so a changed accessible name takes effect
    // only after an unpolish and polish.
    slider.style()->unpolish(&slider);
    slider.style()->polish(&slider);
    const QImage image = slider.grab().toImage();
    const QRgb filled = image.pixel(image.width() / 4, image.height() / 2);
    // Compared against the palette entry within near()'s tolerance, so a different colour for the
    // class fails.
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
    // The buttons stand at x ≥ 327. The sample at (100, 94) is the middle of the panel, clear of
    // both buttons.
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
    // At least 10:1 against white, so the panel must be dark.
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
                             "combo box", "line edit", "spin box", "pushButtonSetup", "pushButtonClose"})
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
    // Holds the focus while the control is grabbed unfocused, so the two pictures differ only by
    // the focus.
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
    } else if (kind.startsWith(QLatin1String("pushButton"))) {
        // The main window's picture buttons, on the main window's panel,
        // known by their object names alone.
        auto* panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("centralWidget"));
        // Without this attribute a plain QWidget would not paint its style-sheet background, and
        // the button would be grabbed on the wrong colour.
        panel->setAttribute(Qt::WA_StyledBackground);
        auto* inPanel = new QVBoxLayout(panel);
        auto* button = new QPushButton(panel);
        // These rules select by object name, unlike the main window's other buttons, which are
        // known by accessible name.
        button->setObjectName(kind);
        button->setFixedSize(26, 26);
        inPanel->addWidget(button);
        layout->addWidget(panel);
        control = button;
    } else if (kind == QLatin1String("line edit")) {
        control = new QLineEdit(QStringLiteral("C:/Images"), &window);
    } else {
        control = new QSpinBox(&window);
    }
    control->setFocusPolicy(Qt::StrongFocus);
    // The panel buttons already sit in the panel's layout; only controls parented directly to the
    // window join the outer layout.
    if (control->parentWidget() == &window)
        layout->addWidget(control);
    window.resize(260, 120);
    window.show();
    // Keyboard focus goes only to widgets in the active window, so setFocus would otherwise leave
    // hasFocus() false.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    const QSize sizeWithout = control->sizeHint();
    const QImage without = control->grab().toImage();
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    const QImage with = control->grab().toImage();
    // The size hint and the grabbed size must not change, or gaining the focus would shift the
    // layout.
    QCOMPARE(control->sizeHint(), sizeWithout);
    QCOMPARE(with.size(), without.size());

    // Pixels that change clearly (not a faint dotted line): at least a ring's worth.
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor a(with.pixel(x, y));
            const QColor b(without.pixel(x, y));
            // Lightness runs from 0 to 255. A change over 80 is a clear mark, not anti-aliasing or
            // a dotted rectangle.
            changed += qAbs(a.lightness() - b.lightness()) > 80;
        }
    }
    // Thirty pixels is the floor. A 2 px ring around a 26 × 26 button changes about 200 pixels.
    QVERIFY2(changed >= 30, qPrintable(QStringLiteral("%1 pixels show the focus").arg(changed)));
}

// Each rule's text colour against what it is painted on: the rule's own
// background (every stop of a gradient), else the background the widget
// sits on; its selection colours likewise; a progress bar's text also over
// the filled part. 4.5:1 for all text, disabled controls excepted.
void TestStyle::everyTextColourReads()
{
    const QList<Rule> rules = parseRules(resolvedSheet());
    QVERIFY(rules.size() > 50);
    QStringList faults;
    int pairs = 0;
    // Each background stop counts as one pair. Any pair under 4.5:1 is recorded, so every fault
    // shows at once.
    const auto check = [&](const QString& what, const QColor& text, const QList<QColor>& backgrounds) {
        for (const QColor& background : backgrounds) {
            ++pairs;
            const double ratio = contrast(text, background);
            if (ratio < 4.5)
                faults << QStringLiteral("%1: %2 on %3 is %4:1")
                              .arg(what, text.name(), background.name())
                              .arg(ratio, 0, 'f', 2);
        }
    };
    for (const Rule& rule : rules) {
        for (const QString& selector : rule.selectors) {
            if (disabled(selector))
                continue;
            const QList<QColor> own = backgroundOf(rule);
            // The rule's own background wins; only when it paints none does the selector's
            // surrounding decide.
            const QList<QColor> under = own.isEmpty() ? inheritedBackground(selector, rules) : own;
            const QList<QColor> text = coloursOf(rule.properties.value(QStringLiteral("color")));
            // Only the first colour of the text value is used as the text.
            if (!text.isEmpty())
                check(selector, text.first(), under);
            const QList<QColor> selected = coloursOf(rule.properties.value(QStringLiteral("selection-color")));
            const QList<QColor> selectedUnder =
                coloursOf(rule.properties.value(QStringLiteral("selection-background-color")));
            // Needs both selection colours in the same rule. A rule that sets only one of them is
            // not checked.
            if (!selected.isEmpty() && !selectedUnder.isEmpty())
                check(selector + QStringLiteral(" (selection)"), selected.first(), selectedUnder);
            // The text of a bar lies over its filled part too.
            if (selector.endsWith(QLatin1String("::chunk"))) {
                // For example, "QProgressBar::chunk" gives "QProgressBar". Every rule listing that
                // base with a text colour is then checked against the chunk's own colours. A chunk
                // without a hex background checks nothing.
                const QString base = selector.left(selector.indexOf(QLatin1String("::")));
                for (const Rule& other : rules) {
                    const QList<QColor> barText = coloursOf(other.properties.value(QStringLiteral("color")));
                    if (other.selectors.contains(base) && !barText.isEmpty())
                        check(selector, barText.first(), own);
                }
            }
        }
    }
    // More than 30 pairs shows the parser found real colour pairs, so an empty fault list means
    // something.
    QVERIFY2(pairs > 30, qPrintable(QString::number(pairs)));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A focus ring is a non-text mark: 3:1 against what lies around it, and 2 px.
void TestStyle::everyFocusRingStandsOut()
{
    const QList<Rule> rules = parseRules(resolvedSheet());
    QStringList faults;
    QStringList ringed;
    // Only the exact form "Npx solid #rrggbb" is read. Any other border on a focus rule, such as a
    // 3-digit colour or extra words, leaves the selector unringed and fails it below.
    const QRegularExpression border(QStringLiteral("^(\\d+)px\\s+solid\\s+(#[0-9a-fA-F]{6})$"));
    for (const Rule& rule : rules) {
        const QRegularExpressionMatch match = border.match(rule.properties.value(QStringLiteral("border")));
        for (const QString& selector : rule.selectors) {
            // A ":focus" selector on a sub-control (one with "::") is not the control's ring and
            // is skipped.
            if (!selector.endsWith(QLatin1String(":focus")) || selector.contains(QLatin1String("::"))
                || !match.hasMatch())
                continue;
            ringed << selector;
            if (match.captured(1).toInt() < 2)
                faults << QStringLiteral("%1: a ring of %2 px").arg(selector, match.captured(1));
            // The ring is measured against what the control sits on, not against its own
            // background.
            for (const QColor& background : inheritedBackground(selector, rules)) {
                const double ratio = contrast(QColor(match.captured(2)), background);
                if (ratio < 3.0)
                    faults << QStringLiteral("%1: ring %2 on %3 is %4:1")
                                  .arg(selector, match.captured(2), background.name())
                                  .arg(ratio, 0, 'f', 2);
            }
        }
    }
    // Required selectors, compared after simplified(). A ring given under a different spelling,
    // such as "QSpinBox:focus", does not count.
    for (const char* control : {"QPushButton:focus", "QCheckBox:focus", "QRadioButton:focus", "QLineEdit:focus",
                                "QAbstractSpinBox:focus", "QComboBox:focus", "QPushButton#pushButtonSetup:focus",
                                "QPushButton#pushButtonClose:focus"}) {
        if (!ringed.contains(QLatin1String(control)))
            faults << QStringLiteral("%1: no ring").arg(QLatin1String(control));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The percentage is painted in the bar's text colour: over the trough and
// over the filled part it reads (the rule check above gives the why).
void TestStyle::progressBarTextReads()
{
    qApp->setStyleSheet(resolvedSheet());
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* bar = new QProgressBar(&dialog);
    bar->setRange(0, 100);
    bar->setValue(50);
    // At 50 % on 300 px, the fill ends near x = 150. The sampled band, x 100–199 and y 6–17,
    // covers both the filled part and the trough around the centred percentage.
    bar->setFixedSize(300, 24);
    layout->addWidget(bar);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = bar->grab().toImage();
    // The darkest and the lightest colour in the text's band: the text is one
    // of them, the bar under it the other.
    QColor darkest(Qt::white);
    QColor lightest(Qt::black);
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x) {
            const QColor c(image.pixel(x, y));
            if (c.lightness() < darkest.lightness())
                darkest = c;
            if (c.lightness() > lightest.lightness())
                lightest = c;
        }
    }
    QVERIFY2(contrast(darkest, lightest) >= 4.5,
             qPrintable(QStringLiteral("%1 and %2").arg(darkest.name(), lightest.name())));
    // The dark side must be truly dark (lightness under 100 of 255), which rules out pale text on
    // a pale bar that still passes 4.5:1.
    QVERIFY2(darkest.lightness() < 100, qPrintable(QStringLiteral("the bar is light: %1").arg(darkest.name())));
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
