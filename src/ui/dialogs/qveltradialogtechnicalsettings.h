#pragma once

#include <QDialog>

class SensorSession;
namespace Ui {
class QVeltraDialogTechnicalSettings;
}

// Service settings: image-correction switches, exposure-correction thresholds,
// photodiode threshold, demo mode and log level. Opened from the setup dialog;
// values are stored only by OK, except "Default", which stores the defaults at
// once. Closing the window rejects it.
class QVeltraDialogTechnicalSettings : public QDialog
{
    Q_OBJECT
public:
    // Factory values (the settings' defaults), also what a right click on a
    // slider returns to.
    static int ixoFactoryValue();
    static int ixoSoloFactoryValue();
    static int photodiodeFactoryValue();

    explicit QVeltraDialogTechnicalSettings(QWidget* parent = nullptr);
    ~QVeltraDialogTechnicalSettings() override;

    Ui::QVeltraDialogTechnicalSettings* form() const { return m_ui; }

    void loadTechnicalSettings();
    // The sensor session a flat-field calibration takes its images with.
    void setSensorSession(SensorSession* session) { m_session = session; }

    // Makes the flat-field calibration of the sensor that took the given
    // acquisitions (uniform exposures) into its calibration folder under
    // dataLocation (empty: the user's data folder); the text to show, and
    // whether it was written.
    static QString calibrateFlatField(const QStringList& sidecars, bool* written, const QString& dataLocation = QString());

public slots:
    void accept() override;
    void defaut();
    void IXOFactory();
    void sliderIXOChanged(int value);
    void IXOSoloFactory();
    void sliderIXOSoloChanged(int value);
    void photodiodeFactory();
    void sliderPhotodiodeChanged(int value);
    // The calibration dialog: images taken with the sensor, or from files.
    void openFlatFieldCalibration();

private:
    Ui::QVeltraDialogTechnicalSettings* m_ui;
    SensorSession* m_session = nullptr;
};
