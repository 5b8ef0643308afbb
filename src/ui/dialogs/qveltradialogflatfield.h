#pragma once

#include <QDialog>

#include "acquisition/flatfieldcapture.h"

class QDialogButtonBox;
class SensorSession;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

// The flat-field calibration of the connected sensor, for service staff: it
// takes a number of dark images (no exposure) and then of uniform exposures
// (no object in the beam) with the sensor the main window drives, shows the
// progress and the checks, and writes ffc.tif with its record into the
// sensor type's calibration folder. The images stay in memory: nothing goes
// to the image folder and no patient gets a sidecar. Cancelling, closing the
// window or a failed check leave the calibration there was as it was.
// "From files..." makes the calibration from acquisitions taken before.
class QVeltraDialogFlatField : public QDialog
{
    Q_OBJECT
public:
    // The images are taken with the session's units (none: only "From files...").
    explicit QVeltraDialogFlatField(SensorSession* session, QWidget* parent = nullptr);
    ~QVeltraDialogFlatField() override;

    FlatFieldCapture& capture() { return *m_capture; }
    // The last outcome shown, and whether a calibration was written.
    QString outcome() const;
    bool written() const { return m_written; }
    // Where the calibration folders are made (empty: the user's data folder).
    void setDataLocation(const QString& location) { m_dataLocation = location; }

public slots:
    // Starts taking the images with the counts the spin boxes show.
    void startCapture();
    void cancelCapture();
    // Asks for acquisitions taken before and calibrates from them.
    void chooseFiles();
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window grows with its wrapped texts (a longer language, a status
    // line that wraps) instead of cutting them: never shorter than its
    // layout needs at its present width.
    void fitText();
    void showProgress();
    void captureFinished();
    void setRunning(bool running);
    void showOutcome(const QString& text, bool good);

    SensorSession* m_session;
    FlatFieldCapture* m_capture;
    QSpinBox* m_exposures;
    QSpinBox* m_darks;
    QLabel* m_step;
    QProgressBar* m_progress;
    QLabel* m_outcome;
    QPushButton* m_start;
    QPushButton* m_cancel;
    QPushButton* m_fromFiles;
    QDialogButtonBox* m_buttons;
    QString m_dataLocation;
    bool m_written = false;
};
