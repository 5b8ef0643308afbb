#pragma once

#include <QDialog>
#include <QScopedPointer>
#include <QString>

#include <functional>

#include "core/hardwarestatus.h"

class QEvent;
class QScrollArea;
class QShowEvent;

namespace Ui {
class QVeltraDialogManualStep;
}

// The service window that drives the hardware state machine by hand: every
// button requests one status from the units, a column of radio buttons shows
// the status they report, and a text view the last information a unit sent.
class QVeltraDialogManualStep : public QDialog
{
    Q_OBJECT
public:
    explicit QVeltraDialogManualStep(QWidget* parent = nullptr);
    ~QVeltraDialogManualStep() override;

    // Shows a unit's information text. When it is JSON naming a "serialNumber",
    // that unit becomes the one the shoot-counter increment goes to.
    void setReadData(const QString& data);
    QString serialNumber() const { return m_serialNumber; }
    // The last information text, whole.
    QString readData() const { return m_readData; }
    // What the result view shows of a text: a person reads the beginning of
    // it; the rest (a whole flash dump can be megabytes on one line) is cut,
    // with a note of how much was left out.
    static QString shownText(const QString& data);
    static constexpr int kShownCharacters = 16384;

    // Asked before FormatFlash is sent, with this dialog as parent; only true
    // lets the request go. Until one is set, FormatFlash is never sent: wiping a
    // sensor's flash must not hang on a forgotten call.
    typedef std::function<bool(QWidget* parent)> Confirmation;
    void setFormatFlashConfirmation(Confirmation confirmation);

    // Before the dialog is shown beside `window` (the log window): moves it,
    // within the screen, off that window, or at least off its buttons, unless
    // its stored place already keeps clear of them.
    void placeBeside(const QWidget* window);

signals:
    void gotoStatus(hardwareStatus status);
    void gotoUnitStatus(const QString& serialNumber, hardwareStatus status);

public slots:
    // Highlights the radio button of a detection or acquisition state; requests
    // and information operations (1000 and above) leave the display as it is.
    void updateStatus(hardwareStatus status);

protected slots:
    void showEvent(QShowEvent* event) override;

protected:
    // Built before the language is known: the texts follow every change.
    void changeEvent(QEvent* event) override;

private:
    void makeRequestsScroll();
    void fitRequestsWidth();
    void requestFormatFlash();
    // Puts the last text into the result view; only while the dialog is
    // shown: a hidden view would lay out text nobody sees.
    void showReadData();
    void restorePosition();

    QString m_serialNumber;
    QString m_readData;
    bool m_readDataShown = true;
    QScopedPointer<Ui::QVeltraDialogManualStep> m_ui;
    Confirmation m_formatFlashConfirmation;
    bool m_positionRestored = false;
    QScrollArea* m_requestsArea = nullptr;
};
