#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "acquisition/nfowatcher.h"

class QPropertyAnimation;
class QSvgRenderer;

// Shows where the intraoral sensor sits relative to the patient's head and lets
// the user pick the position by clicking; the output images are turned by it.
// It also counts the NFO files of the image folder for TWAIN multi-image work.
class QVeltraOrientationWidget : public QWidget
{
    Q_OBJECT
public:
    enum SensorOrientation {
        OrientationNone = 0,
        OrientationUp = 1,
        OrientationDown = 2,
        OrientationLeft = 3,
        OrientationRight = 4,
    };
    Q_ENUM(SensorOrientation)

    enum Background {
        SensorPositions = 0,
        HumanHead = 1,
        DogHead = 2,
        CatHead = 3,
        RabbitHead = 4,
    };
    Q_ENUM(Background)

    Q_PROPERTY(SensorOrientation sensorOrientation READ sensorOrientation WRITE setSensorOrientation NOTIFY
                   sensorOrientationChanged)
    Q_PROPERTY(qreal sensorOpacity READ sensorOpacity WRITE setSensorOpacity NOTIFY sensorOpacityChanged)
    Q_PROPERTY(Background background READ background WRITE setBackground NOTIFY backgroundChanged)

    static constexpr int Count = 5; // entries of both enumerations

    explicit QVeltraOrientationWidget(QWidget* parent = nullptr);
    ~QVeltraOrientationWidget() override;

    // The position last asked for (by the host, a click or the property): the
    // one the images are turned by. The start-up tour never changes it.
    SensorOrientation sensorOrientation() const { return SensorOrientation(m_orientation); }
    void setSensorOrientation(SensorOrientation orientation);
    // The position the picture shows: the tour's during the start-up tour,
    // the one asked for otherwise.
    SensorOrientation shownOrientation() const { return SensorOrientation(m_shown); }
    qreal sensorOpacity() const { return m_opacity; }
    void setSensorOpacity(qreal opacity);
    Background background() const { return Background(m_background); }
    void setBackground(Background background);
    void setHeadMode(int headMode);

    // Values the window hands in from the settings (the widget reads none).
    // After a restart of the hardware layer the start-up tour is skipped; it is
    // decided when the tour would start, 250 ms after construction.
    void setStartupTourSkipped(bool skipped) { m_startupTourSkipped = skipped; }
    // The head picture (a head mode of the settings) shown once the tour ends.
    void setStartupHeadMode(int headMode) { m_startupHeadMode = headMode; }
    // Demo mode writes "MODE" across the picture.
    void setDemoMode(bool on);
    bool demoMode() const { return m_demoMode; }
    // TWAIN multi-image work shows the number of NFO files in the corner.
    void setNfoCountShown(bool shown);
    bool nfoCountShown() const { return m_nfoCountShown; }
    // The folder whose NFO files are counted; the watch starts with startWatcher().
    void setWatchedFolder(const QString& folder);
    QString watchedFolder() const { return m_watcher.folder(); }

    int fadeDuration() const { return m_fadeDuration; }
    int nfoCount() const { return m_nfoCount; }
    // The click area of an orientation in widget coordinates (empty for none).
    QRect hitArea(SensorOrientation orientation) const;
    // The first orientation whose click area holds the point; OrientationNone if none.
    SensorOrientation orientationAt(const QPoint& position) const;

    // --- pure rules, usable without a widget --------------------------------
    // The head picture for a head mode of the settings (0 dental, 110 dog,
    // 111 cat, 112 rabbit; 100 and anything else: no head).
    static Background backgroundForHeadMode(int headMode);
    // The start-up tour: None → Up → Left → Down → Right → None.
    static SensorOrientation nextTourOrientation(SensorOrientation orientation);
    // Bounding box of the pixels whose alpha is not zero (the whole image when it
    // has no alpha channel, empty for a null or fully transparent image).
    static QRect opaqueBounds(const QImage& image);
    // `area` in image pixels scaled to `target`, each product truncated.
    static QRect scaleArea(const QRect& area, const QSize& imageSize, const QSize& target);
    // Files and folders named "*.NFO" in the folder; 0 when it does not exist.
    static int countNfoFiles(const QString& folder);
    static QString toolTipText(SensorOrientation orientation);

signals:
    void sensorOrientationChanged(SensorOrientation pOrientation);
    void sensorOpacityChanged(qreal opacity);
    void backgroundChanged(Background background);
    void logText(const QString& text);
    void logAdvancedText(const QString& text);

public slots:
    void startupTest();
    void twainNFOCountUpdate(const QString& path);
    void startWatcher();

protected:
    // A change of language retranslates the tool tip of the shown orientation.
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyOrientation(SensorOrientation orientation);
    // Fades the picture to a position; what is asked for stays as it is.
    void showPosition(SensorOrientation orientation);
    // The tour is over (or was skipped): the head picture, and the position
    // asked for, Up when nothing was.
    void finishTour();
    // For the widget's size, from the plate pictures (decoded at the first call).
    void computeHitAreas() const;
    void drawCaption(QPainter& painter, const QRect& rect, int pixelSize, const QString& text, int flags);

    // The pictures are shared by the process and decoded at first use; the
    // human head's SVG is read at its first paint.
    QSvgRenderer* m_renderers[Count] = {};
    mutable QRect m_hitAreas[Count];
    mutable QSize m_hitAreasSize{-1, -1};

    int m_orientation = OrientationNone;
    int m_shown = OrientationNone;
    bool m_tourOver = false;
    qreal m_opacity = 1.0;
    int m_background = SensorPositions;
    int m_fadeDuration = 500;
    NfoWatcher m_watcher;
    int m_nfoCount = 0;
    bool m_startupTourSkipped = false;
    int m_startupHeadMode = 0;
    bool m_demoMode = false;
    bool m_nfoCountShown = false;
    QPointer<QPropertyAnimation> m_fade;
};
