/*
 * Runs a flat-field calibration from a dialog. Start attaches the dialog's FlatFieldCapture to the
 * sensor session and starts it with the two spin-box counts; the capture's progressed signal
 * updates the step text and bar; its finished signal detaches it, judges the result and writes it
 * into a folder prepared for the sensor type. After a successful attach the capture is detached on
 * every path: a refused start, the finish and the destructor. "From files..." calibrates from
 * earlier acquisitions instead, and fitText keeps the window tall enough for its wrapped labels.
 */
#include "ui/dialogs/qveltradialogflatfield.h"

#include "acquisition/calibrationfolder.h"
#include "acquisition/sensorsession.h"
#include "config/qveltranev5uparameters.h"
#include "core/flatfield.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"

#include <QDateTime>
#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Least window width in pixels; fitText never lets the minimum drop below it.
constexpr int kMinimumWidth = 460;
}

// The capture reads the shared parameter store and is parented to the dialog; a null session is
// allowed and only makes Start report that no sensor is connected.
QVeltraDialogFlatField::QVeltraDialogFlatField(SensorSession* session, QWidget* parent)
    : QDialog(parent), m_session(session), m_capture(new FlatFieldCapture(*QVeltraNEV5UParameters::instance(), this))
{
    setObjectName(QStringLiteral("QVeltraDialogFlatField"));
    setWindowTitle(tr("Flat-field calibration"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumWidth(kMinimumWidth);

    auto* layout = new QVBoxLayout(this);
    // The window's least size follows its texts (fitText), not only the
    // controls' least sizes, which know nothing of wrapped lines.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* intro = new QLabel(
        tr("Remove any object from the beam. The sensor first takes dark images without an exposure, then "
           "asks for uniform exposures: expose the whole sensor evenly each time it asks, at the usual "
           "distance and without an object. The old calibration stays in place until a new one has passed "
           "its checks."),
        this);
    intro->setObjectName(QStringLiteral("labelIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    m_darks = new QSpinBox(this);
    m_darks->setObjectName(QStringLiteral("spinBoxDarks"));
    // Dark images may be as few as one, while exposures have FlatFieldCapture's own minimum; both
    // share one maximum and start at the default exposure count.
    m_darks->setRange(1, FlatFieldCapture::kMaximumImages);
    m_darks->setValue(FlatFieldCapture::kDefaultExposures);
    form->addRow(tr("Dark images:"), m_darks);
    m_exposures = new QSpinBox(this);
    m_exposures->setObjectName(QStringLiteral("spinBoxExposures"));
    m_exposures->setRange(FlatFieldCapture::kMinimumExposures, FlatFieldCapture::kMaximumImages);
    m_exposures->setValue(FlatFieldCapture::kDefaultExposures);
    form->addRow(tr("Uniform exposures:"), m_exposures);
    layout->addLayout(form);

    m_step = new QLabel(this);
    m_step->setObjectName(QStringLiteral("labelStep"));
    m_step->setWordWrap(true);
    layout->addWidget(m_step);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    m_outcome = new QLabel(this);
    m_outcome->setObjectName(QStringLiteral("labelOutcome"));
    m_outcome->setWordWrap(true);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_outcome);
    layout->addStretch();

    auto* row = new QHBoxLayout;
    m_start = new QPushButton(tr("Start"), this);
    m_start->setObjectName(QStringLiteral("pushButtonStart"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_fromFiles = new QPushButton(tr("From files..."), this);
    m_fromFiles->setObjectName(QStringLiteral("pushButtonFromFiles"));
    // Auto-default is off so that Enter in a spin box does not press one of these buttons.
    for (QPushButton* button : {m_start, m_cancel, m_fromFiles}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch();
    // Close is the box's only button; its rejected signal goes through reject, which cancels a
    // running capture first.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(m_buttons);
    layout->addLayout(row);

    connect(m_start, &QPushButton::clicked, this, &QVeltraDialogFlatField::startCapture);
    connect(m_cancel, &QPushButton::clicked, this, &QVeltraDialogFlatField::cancelCapture);
    connect(m_fromFiles, &QPushButton::clicked, this, &QVeltraDialogFlatField::chooseFiles);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QVeltraDialogFlatField::reject);
    connect(m_capture, &FlatFieldCapture::progressed, this, &QVeltraDialogFlatField::showProgress);
    connect(m_capture, &FlatFieldCapture::finished, this, &QVeltraDialogFlatField::captureFinished);

    m_step->setText(tr("Press Start to take the images with the connected sensor."));
    // Starts idle, so only Cancel is disabled.
    setRunning(false);
}

QVeltraDialogFlatField::~QVeltraDialogFlatField()
{
    // The images of a capture cut short are not for a patient either.
    m_capture->cancel();
    // The capture is cancelled first, then detached from the session before it is destroyed with
    // the dialog as its Qt parent.
    if (m_session)
        m_session->detachCapture(m_capture);
}

QString QVeltraDialogFlatField::outcome() const
{
    return m_outcome->text();
}

bool QVeltraDialogFlatField::event(QEvent* event)
{
    // The base class runs first so the layout has recomputed its sizes before fitText reads them.
    const bool handled = QDialog::event(event);
    // A text changed size: the layout asks again.
    if (event->type() == QEvent::LayoutRequest)
        fitText();
    return handled;
}

void QVeltraDialogFlatField::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitText(); // narrower: the paragraphs take more lines
}

void QVeltraDialogFlatField::fitText()
{
    QLayout* box = layout();
    if (!box)
        return;
    // The height is measured at the width actually used, so wrapped labels count: a layout needing
    // 520 pixels in a 480-pixel-wide window is measured at 520.
    const int neededWidth = std::max(kMinimumWidth, box->totalMinimumSize().width());
    // Compared first so an unchanged minimum is not set again on every layout request.
    if (minimumWidth() != neededWidth)
        setMinimumWidth(neededWidth);
    const int w = std::max(width(), neededWidth);
    const int neededHeight = box->hasHeightForWidth() ? box->totalHeightForWidth(w) : box->totalMinimumSize().height();
    if (minimumHeight() != neededHeight)
        setMinimumHeight(neededHeight);
    // The window only grows; one already larger than needed keeps its size.
    if (height() < neededHeight || width() < neededWidth)
        resize(w, std::max(height(), neededHeight));
}

// Locking the counts while running also keeps m_darks fixed, and showProgress adds its value to
// the bar position.
void QVeltraDialogFlatField::setRunning(bool running)
{
    m_start->setEnabled(!running);
    m_fromFiles->setEnabled(!running);
    m_darks->setEnabled(!running);
    m_exposures->setEnabled(!running);
    m_cancel->setEnabled(running);
}

void QVeltraDialogFlatField::showOutcome(const QString& text, bool good)
{
    // A failed outcome is shown in red; an empty style sheet brings back the default color.
    m_outcome->setStyleSheet(good ? QString() : QStringLiteral("color: #b00020;"));
    m_outcome->setText(text);
}

void QVeltraDialogFlatField::startCapture()
{
    // A second Start while a capture runs is ignored.
    if (m_capture->running())
        return;
    // The previous outcome is cleared before anything can fail, so an earlier success never stays
    // on show.
    m_written = false;
    showOutcome(QString(), true);
    // With no session attachCapture is not called; a refused attach is reported as no ready
    // sensor.
    if (!m_session || !m_session->attachCapture(m_capture)) {
        showOutcome(tr("No sensor is connected: connect the sensor and wait until it is ready."), false);
        return;
    }
    if (!m_capture->start(m_darks->value(), m_exposures->value())) {
        // The capture was attached just above, so a refused start detaches it again.
        m_session->detachCapture(m_capture);
        showOutcome(tr("These numbers of images cannot be taken."), false);
        return;
    }
    // The bar spans every image: 5 darks and 10 exposures give a range of 0 to 15.
    m_progress->setRange(0, m_darks->value() + m_exposures->value());
    setRunning(true);
}

void QVeltraDialogFlatField::cancelCapture()
{
    m_capture->cancel();
}

void QVeltraDialogFlatField::reject()
{
    // Cancelled before closing, so closing never leaves a capture running.
    m_capture->cancel();
    QDialog::reject();
}

void QVeltraDialogFlatField::showProgress()
{
    const FlatFieldCapture& capture = *m_capture;
    // taken()+1 names the image being waited for; in the exposure phase the bar continues after
    // the darks, so with 5 darks and 3 of 10 exposures taken it shows 8 and "Uniform exposure 4 of
    // 10". Other phases leave the display as it is.
    if (capture.phase() == FlatFieldCapture::Phase::Darks) {
        m_progress->setValue(capture.taken());
        m_step->setText(tr("Dark image %1 of %2: do not expose the sensor.").arg(capture.taken() + 1).arg(capture.wanted()));
    } else if (capture.phase() == FlatFieldCapture::Phase::Exposures) {
        m_progress->setValue(m_darks->value() + capture.taken());
        m_step->setText(capture.waitingForExposure()
                            ? tr("Uniform exposure %1 of %2: expose the sensor now, evenly, without an object.")
                                  .arg(capture.taken() + 1).arg(capture.wanted())
                            : tr("Uniform exposure %1 of %2: the sensor is getting ready...")
                                  .arg(capture.taken() + 1).arg(capture.wanted()));
    }
}

void QVeltraDialogFlatField::captureFinished()
{
    // Detached on every outcome, before any of the early returns below.
    if (m_session)
        m_session->detachCapture(m_capture);
    setRunning(false);
    // Cancelled and Failed end here; any other phase goes on to the checks.
    switch (m_capture->phase()) {
    case FlatFieldCapture::Phase::Cancelled:
        m_step->setText(tr("Cancelled: the calibration in place was kept."));
        return;
    case FlatFieldCapture::Phase::Failed:
        m_step->setText(tr("The images could not be taken."));
        showOutcome(tr("The calibration was not made: %1").arg(m_capture->failureText()), false);
        return;
    default:
        break;
    }
    m_progress->setValue(m_progress->maximum());
    m_step->setText(tr("All images taken."));

    const FlatFieldCalibration::Result result = m_capture->result();
    const QString checks = tr("Mean level %1 counts, uniformity: blocks within %2 % of the mean, %3 dead pixels, "
                              "%4 saturated pixels.")
                               .arg(result.mean, 0, 'f', 0)
                               .arg(result.spreadPercent, 0, 'f', 1)
                               .arg(result.deadPixels)
                               .arg(result.saturatedPixels);
    // An unusable result shows all its problems joined by semicolons beside the measured figures,
    // and nothing is written.
    if (!result.usable()) {
        showOutcome(tr("The calibration was not made: it failed its checks (%1).\n%2")
                        .arg(result.problems.join(QStringLiteral("; ")), checks),
                    false);
        return;
    }
    // The folder is prepared for the capture's sensor type under m_dataLocation; a problem with it
    // stops the write.
    const CalibrationFolder folder = CalibrationFolder::prepare(m_capture->sensorType(), m_dataLocation);
    if (!folder.problem().isEmpty()) {
        showOutcome(tr("The calibration was not made: %1").arg(folder.problem()), false);
        return;
    }
    QString error;
    // Stamped with the current UTC time; m_written becomes true only after a successful write.
    if (!FlatFieldCalibration::write(result, folder.path(), QDateTime::currentDateTimeUtc(), &error)) {
        showOutcome(tr("The calibration was not made: %1").arg(error), false);
        return;
    }
    m_written = true;
    showOutcome(tr("Flat-field calibration written to %1 from %2 exposures and %3 dark images.\n%4")
                    .arg(QDir::toNativeSeparators(folder.path()))
                    .arg(result.exposures)
                    .arg(result.darks)
                    .arg(checks),
                true);
}

void QVeltraDialogFlatField::chooseFiles()
{
    // No calibration from files while images are being taken.
    if (m_capture->running())
        return;
    const QStringList sidecars = QFileDialog::getOpenFileNames(
        this, tr("Acquisitions of uniform exposures, without an object"), QString(), tr("Acquisitions (*.NFT)"));
    // An empty list means the file dialog was cancelled, and the earlier outcome stays.
    if (sidecars.isEmpty())
        return;
    bool written = false;
    // The technical settings dialog makes the calibration and reports through written whether it
    // did, which also decides whether the text is shown plain or red.
    const QString text = QVeltraDialogTechnicalSettings::calibrateFlatField(sidecars, &written, m_dataLocation);
    m_written = written;
    showOutcome(text, written);
}
