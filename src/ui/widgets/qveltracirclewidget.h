#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <memory>

#include "acquisition/gaugedisplay.h"
#include "core/hardwarestatus.h"
#include "ui/widgets/gaugestate.h"

struct CircleLayout;

// The large round status display of the main window: a shape whose coloured part
// follows the hardware state machine, an icon for the current state, a 300° gauge
// for the last measured dose or exposure, a three-line data panel and a "DEMO"
// mark, and a short line that says in words what state the gauge is in (also
// its tooltip and accessible name). Everything is painted; there are no child
// widgets.
class QVeltraCircleWidget : public QWidget
{
    Q_OBJECT

public:
    enum VeltraGeometry {
        GeometryCircle = 0,
        GeometryEllipse = 1,
        GeometrySquare = 2,
        GeometryRectangle = 3,
        GeometryRoundedRectangle = 4,
        GeometryPentagon = 5,
        GeometryHexagon = 6,
        GeometryHeptagon = 7,
        GeometryOctagon = 8,
        GeometryDial = 9,
    };
    Q_ENUM(VeltraGeometry)

    enum VeltraIcon {
        IconNone = 0,
        IconError = 1,
        IconUsb = 2,
        IconNetwork = 3,
        IconDisk = 4,
        IconSharing = 5,
        IconFlashContents = 6,
        IconSetup = 7,
        IconReserving = 8,
        IconFlashing = 9,
        IconArmed = 10,
        IconAcquiring = 11,
        IconAdjustment = 12,
        IconPeace = 13,
        IconDelay = 14,
    };
    Q_ENUM(VeltraIcon)

    Q_PROPERTY(QColor shapeBackColor READ shapeBackColor WRITE setShapeBackColor NOTIFY shapeBackColorChanged)
    Q_PROPERTY(QColor shapeColor READ shapeColor WRITE setShapeColor NOTIFY shapeColorChanged)
    Q_PROPERTY(VeltraGeometry shapeGeometry READ shapeGeometry WRITE setShapeGeometry NOTIFY shapeGeometryChanged)
    Q_PROPERTY(int shapeThickness READ shapeThickness WRITE setShapeThickness NOTIFY shapeThicknessChanged)
    Q_PROPERTY(int shapePercent READ shapePercent WRITE setShapePercent NOTIFY shapePercentChanged)
    Q_PROPERTY(QString shapeText READ shapeText WRITE setShapeText NOTIFY shapeTextChanged)
    Q_PROPERTY(QColor gaugeBackColor READ gaugeBackColor WRITE setGaugeBackColor NOTIFY gaugeBackColorChanged)
    Q_PROPERTY(QColor gaugeColor READ gaugeColor WRITE setGaugeColor NOTIFY gaugeColorChanged)
    Q_PROPERTY(QColor gaugeUnderColor READ gaugeUnderColor WRITE setGaugeUnderColor NOTIFY gaugeUnderColorChanged)
    Q_PROPERTY(QColor gaugeOverColor READ gaugeOverColor WRITE setGaugeOverColor NOTIFY gaugeOverColorChanged)
    Q_PROPERTY(int gaugeThickness READ gaugeThickness WRITE setGaugeThickness NOTIFY gaugeThicknessChanged)
    Q_PROPERTY(int gaugePercent READ gaugePercent WRITE setGaugePercent NOTIFY gaugePercentChanged)
    Q_PROPERTY(QColor dataBackColor READ dataBackColor WRITE setDataBackColor NOTIFY dataBackColorChanged)
    Q_PROPERTY(QColor dataTextColor READ dataTextColor WRITE setDataTextColor NOTIFY dataTextColorChanged)
    Q_PROPERTY(QString dataUpperText READ dataUpperText WRITE setDataUpperText NOTIFY dataUpperTextChanged)
    Q_PROPERTY(QString dataCenterText READ dataCenterText WRITE setDataCenterText NOTIFY dataCenterTextChanged)
    Q_PROPERTY(QString dataLowerText READ dataLowerText WRITE setDataLowerText NOTIFY dataLowerTextChanged)
    Q_PROPERTY(int centerValueAsInt READ centerValueAsInt WRITE setCenterValueAsInt NOTIFY centerValueAsIntChanged)
    Q_PROPERTY(qreal centerValueAsQreal READ centerValueAsQreal WRITE setCenterValueAsQreal NOTIFY centerValueAsQrealChanged)
    Q_PROPERTY(VeltraIcon showIcon READ showIcon WRITE setShowIcon NOTIFY showIconChanged)

public:
    explicit QVeltraCircleWidget(QWidget* parent = nullptr);
    ~QVeltraCircleWidget() override;

    QColor shapeBackColor() const { return m_shapeBackColor; }
    QColor shapeColor() const { return m_shapeColor; }
    VeltraGeometry shapeGeometry() const { return m_shapeGeometry; }
    int shapeThickness() const { return m_shapeThickness; }
    int shapePercent() const { return m_shapePercent; }
    QString shapeText() const { return m_shapeText; }
    QColor gaugeBackColor() const { return m_gaugeBackColor; }
    QColor gaugeColor() const { return m_gaugeColor; }
    QColor gaugeUnderColor() const { return m_gaugeUnderColor; }
    QColor gaugeOverColor() const { return m_gaugeOverColor; }
    int gaugeThickness() const { return m_gaugeThickness; }
    int gaugePercent() const { return m_gaugePercent; }
    QColor dataBackColor() const { return m_dataBackColor; }
    QColor dataTextColor() const { return m_dataTextColor; }
    QString dataUpperText() const { return m_dataUpperText; }
    QString dataCenterText() const { return m_dataCenterText; }
    QString dataLowerText() const { return m_dataLowerText; }
    int centerValueAsInt() const;
    qreal centerValueAsQreal() const;
    VeltraIcon showIcon() const { return m_showIcon; }

    // Setters without an immediate repaint: the change shows at the next paint.
    void setShapeBackColor(const QColor& color);
    void setShapeColor(const QColor& color);
    void setShapeGeometry(VeltraGeometry geometry);
    void setShapeThickness(int thickness);
    void setGaugeBackColor(const QColor& color);
    void setGaugeColor(const QColor& color);
    void setGaugeUnderColor(const QColor& color);
    void setGaugeOverColor(const QColor& color);
    void setGaugeThickness(int thickness);
    void setDataBackColor(const QColor& color);
    void setDataTextColor(const QColor& color);

    // Setters that repaint at once.
    void setShapePercent(int percent);
    void setShapeText(const QString& text);
    void setGaugePercent(int percent);
    void setDataUpperText(const QString& text);
    void setDataCenterText(const QString& text);
    void setDataLowerText(const QString& text);
    void setCenterValueAsInt(int value);
    void setCenterValueAsQreal(qreal value);
    void setShowIcon(VeltraIcon icon);

    // Length of the animations started by the animate functions, in ms.
    int animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(int milliseconds);

    // Each call starts a fresh out-circular animation from the current value to
    // the target; older animations on the same property keep running.
    void animateCenterValue(int target);
    void animateGaugePercent(int target);
    void animateShapePercent(int target);

    // The start-up step counter and the first-error flag are shared by the whole
    // process. Tests that need a fresh start call this.
    static void resetSharedState();

signals:
    void shapeBackColorChanged(const QColor& shapeBackColor);
    void shapeColorChanged(const QColor& shapeColor);
    void shapeGeometryChanged(QVeltraCircleWidget::VeltraGeometry shapeGeometry);
    void shapeThicknessChanged(int shapeThickness);
    void shapePercentChanged(int shapePercent);
    void shapeTextChanged(const QString& shapeText);
    void gaugeBackColorChanged(const QColor& gaugeBackColor);
    void gaugeColorChanged(const QColor& gaugeColor);
    void gaugeUnderColorChanged(const QColor& gaugeUnderColor);
    void gaugeOverColorChanged(const QColor& gaugeOverColor);
    void gaugeThicknessChanged(int gaugeThickness);
    void gaugePercentChanged(int gaugePercent);
    void dataBackColorChanged(const QColor& dataBackColor);
    void dataTextColorChanged(const QColor& dataTextColor);
    void dataUpperTextChanged(const QString& dataUpperText);
    void dataCenterTextChanged(const QString& dataCenterText);
    void dataLowerTextChanged(const QString& dataLowerText);
    void centerValueAsIntChanged(int centerValueAsInt);
    void centerValueAsQrealChanged(qreal centerValueAsQreal);
    void showIconChanged(QVeltraCircleWidget::VeltraIcon showIcon);
    void gaugeDoubleClicked();

public:
    // Values the window hands in from the settings (the widget reads none).
    // After a restart of the hardware layer the user has already seen the tour:
    // it is skipped when this is set before it starts (250 ms after construction).
    void setStartupTourSkipped(bool skipped) { m_startupTourSkipped = skipped; }
    bool startupTourSkipped() const { return m_startupTourSkipped; }
    // Demo mode writes "DEMO" across the dial.
    void setDemoMode(bool on);

    // Takes the last value off the gauge at once: the data panel is emptied
    // (the centre text back to "0") and the gauge arc hidden. A fault during
    // an exposure does it so that an older image's dose is not read as the
    // lost exposure's; a fault after a stored image leaves that image's dose.
    void clearDataDisplay();
    bool demoMode() const { return m_demoMode; }
    // The dose or exposure of the image just stored: texts and colours at
    // once, the centre value and the arc animated to theirs. It stays, and the
    // gauge says the image was stored, until the next image or a deliberate
    // action (clearStoredImage).
    void showAcquisition(const GaugeDisplay& display);
    // The data panel back to rest: texts empty, the centre "0", the arc
    // hidden, each repainted as it changes.
    void resetDataDisplay();

    // What the gauge says, in the current language (also its tooltip and
    // accessible name), and whether it still shows a stored image's dose.
    QString statusWord() const { return m_statusWord; }
    bool storedImageShown() const { return m_state.storedImageShown(); }

    // The last status passed to statusChanged (Unknown at first), whether or not
    // it changed the display: the window restarts detection on a double click
    // only while this is a detection status.
    hardwareStatus currentStatus() const { return m_currentStatus; }

public slots:
    void statusChanged(hardwareStatus status);
    void startupTest();
    // The user moved on from the last image (a double click on the gauge does
    // it itself; the setup's InSetup status too): its dose goes and the gauge
    // says the plain state again.
    void clearStoredImage();

protected:
    // What is painted is kept in layers between paints (see PaintCache). Off,
    // every paint draws it all from scratch in one pass, without looking at
    // what is kept: what the layers must always match, pixel for pixel.
    void setPaintCacheUsed(bool used);
    bool paintCacheUsed() const { return m_paintCacheUsed; }

    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PaintCache;

    void animateProperty(const QByteArray& name, int from, int to);
    void restoreAfterCredit();
    void applyDisplay(const CircleStatusDisplay& display);
    void updateStatusWord();

    // Layers, bottom to top. Each one saves and restores the painter.
    void drawIcon(QPainter& painter, PaintCache& cache) const;
    void drawDial(QPainter& painter, PaintCache& cache) const;
    void drawDataPanel(QPainter& painter, PaintCache& cache) const;
    void drawStatusWord(QPainter& painter, PaintCache& cache) const;
    void drawDemoMark(QPainter& painter, const CircleLayout& layout) const;
    // The steps of the dial, in the order they are drawn on one another.
    void drawShapeTrack(QPainter& painter, const PaintCache& cache) const;
    void drawShapeProgress(QPainter& painter, PaintCache& cache) const;
    void drawShapeText(QPainter& painter, PaintCache& cache) const;
    void drawGaugeTrack(QPainter& painter, const PaintCache& cache) const;
    void drawGaugeValue(QPainter& painter, const PaintCache& cache) const;
    void drawGaugeEndMarker(QPainter& painter, const CircleLayout& layout) const;

    QColor m_shapeBackColor;
    QColor m_shapeColor;
    VeltraGeometry m_shapeGeometry = GeometryDial;
    int m_shapeThickness = 25;
    int m_shapePercent = 0;
    QString m_shapeText;
    QColor m_gaugeBackColor;
    QColor m_gaugeColor;
    QColor m_gaugeUnderColor;
    QColor m_gaugeOverColor;
    int m_gaugeThickness = 15;
    int m_gaugePercent = -1;
    QColor m_dataBackColor;
    QColor m_dataTextColor;
    QString m_dataUpperText;
    QString m_dataCenterText;
    QString m_dataLowerText;
    VeltraIcon m_showIcon = IconNone;

    int m_animationDuration = 1000;
    bool m_startupTourSkipped = false;
    bool m_demoMode = false;
    hardwareStatus m_currentStatus = Unknown;
    GaugeState m_state;
    QString m_statusWord;

    // The credit shown on a Ctrl+Shift+Alt double click, and what it covers.
    bool m_creditShown = false;
    VeltraIcon m_iconBeforeCredit = IconNone;
    QString m_textBeforeCredit;

    // The layers and outlines kept between paints.
    std::unique_ptr<PaintCache> m_paintCache;
    bool m_paintCacheUsed = true;
};
