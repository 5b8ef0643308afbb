/*
 * Keeps two elided label rows on the parent widget: the patient row, made at construction, and the
 * PACS row, made at the first non-empty text and afterwards only hidden or shown. showPatient and
 * showPacs report whether the window must react, and the window then asks lineHeight and calls
 * place with the rects its layout computed.
 */
#include "statusrows.h"

#include "acquisition/patientbanner.h"
#include "ui/widgets/elidedlabel.h"

#include <QVariant>

// The patient row exists from the start, so every method may use m_patient without a null check.
StatusRows::StatusRows(QWidget* parent) : QObject(parent), m_parent(parent), m_patient(new ElidedLabel(parent))
{
    m_patient->setObjectName(QStringLiteral("labelPatient"));
}

bool StatusRows::showPatient(const PatientBanner& banner)
{
    m_patient->setFullText(banner.line(), banner.details());
    m_patient->setAccessibleDescription(banner.details());
    m_patient->setProperty("noPatient", banner.isEmpty());
    // Compares only the details, and the first call always gives false: details "A" first gives
    // false, then "B" true, then "B" again false.
    const bool changed = m_patientShown && banner.details() != m_shownPatient;
    m_patientShown = true;
    m_shownPatient = banner.details();
    return changed;
}

bool StatusRows::showPacs(const QString& text)
{
    const bool wasShown = pacsShown();
    if (text.isEmpty()) {
        if (m_pacs)
            m_pacs->hide();
    } else {
        if (!m_pacs) {
            m_pacs = new ElidedLabel(m_parent);
            m_pacs->setObjectName(QStringLiteral("labelPacsStatus"));
            m_pacs->setAlignment(Qt::AlignCenter);
            // Its own background, whatever the style sheet says: the row must
            // read as a line of its own, not as part of the panel's picture.
            m_pacs->setAutoFillBackground(true);
            // Runs after m_pacs is set, so a row made after a language change still gets its
            // accessible name.
            retranslate();
        }
        m_pacs->setFullText(text);
        m_pacs->setAccessibleDescription(text);
        m_pacs->show();
    }
    // An empty text while the row is hidden or not yet made returns false; the first non-empty
    // text returns true.
    return pacsShown() != wasShown;
}

bool StatusRows::pacsShown() const
{
    return m_pacs && !m_pacs->isHidden();
}

int StatusRows::lineHeight() const
{
    return qMax(m_patient->sizeHint().height(), m_patient->fontMetrics().height());
}

void StatusRows::place(const QRect& patient, const QRect& pacs)
{
    m_patient->setGeometry(patient);
    // A hidden PACS row keeps its old geometry until it is shown and placed again.
    if (pacsShown())
        m_pacs->setGeometry(pacs);
}

void StatusRows::retranslate()
{
    m_patient->setAccessibleName(tr("Patient"));
    if (m_pacs)
        m_pacs->setAccessibleName(tr("Sending to the PACS"));
}
