#pragma once

#include <QMainWindow>
#include <QPoint>

#include "acquisition/hardwarestatus.h"
#include "log/qveltradialoglogger.h"

class QSizeGrip;
class QVeltraProportionalGrip;
namespace Ui {
class NEV5WClass;
}

// The module's only top-level window: a small frameless panel, always on top,
// holding the status gauge, the orientation widget and the setup and close
// buttons. It keeps its width-to-height ratio, remembers its position, can be
// dragged anywhere, and applies command lines forwarded by later starts.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Ui::NEV5WClass* form() const { return m_ui; }
    QVeltraDialogLogger& log() { return m_log; }

    // Installs the translators for the language and sets the form's texts again.
    void applyLanguage(const QString& language);

    // Puts the window where it was last closed (or top centre of the first screen
    // when Shift is held or nothing is stored) and lays out the children.
    void restorePosition();

signals:
    void gotoStatus(hardwareStatus status);
    void gotoUnitStatus(QString unit, hardwareStatus status);
    void setHardwareParameter(QString name, QVariant value);

public slots:
    void preStartupTest();
    void forwardToLog(QString text);
    void forwardToAdvancedLog(QString text);
    void commandLineReceived(QString json);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int gaugeFigure() const;
    void layoutChildren();

    Ui::NEV5WClass* m_ui;
    QVeltraDialogLogger m_log;
    QVeltraProportionalGrip* m_proportionalGrip = nullptr;
    QSizeGrip* m_sizeGrip = nullptr;
    QPoint m_dragOrigin;
    bool m_adjustingFlags = false;
};
