#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class ElidedLabel;
class QWidget;
class PatientBanner;

// The rows under the main window's panel: who the next image is filed under,
// always, and what waits for the PACS, while anything does. Each row is one
// elided line with the whole text in its tool tip.
class StatusRows : public QObject
{
    Q_OBJECT
public:
    // The rows are children of `parent`, named labelPatient and labelPacsStatus.
    explicit StatusRows(QWidget* parent);

    // Shows the patient. True when another patient than the one shown before
    // was handed over (the first patient shown is no change).
    bool showPatient(const PatientBanner& banner);
    // Shows what waits for the PACS, or hides the row for an empty text.
    // True when the row appeared or went, so that the window's height changes.
    bool showPacs(const QString& text);
    bool pacsShown() const;

    // The height of one line of the rows' text, a style sheet's padding included.
    int lineHeight() const;
    // Places the rows where the window's layout puts them.
    void place(const QRect& patient, const QRect& pacs);
    // Accessible names in the current language.
    void retranslate();

private:
    QWidget* m_parent;
    ElidedLabel* m_patient;
    ElidedLabel* m_pacs = nullptr;
    QString m_shownPatient;
    bool m_patientShown = false;
};
