#pragma once

#include <QHash>
#include <QMutex>
#include <QUuid>

#include "core/qveltrahelper.h"

// The numbers a run of the module gives its images for the DICOM object: the
// session (one UUID per run, the namespace of its studies) and, per study
// (StudyKey: one per patient and session), the images numbered 1, 2, 3, ... in
// the order the writer stored them. A study holds one series, the patient's
// images of the session, whose number in the study is 1. Sets kept aside and
// completed later, and dropped sets, go through the same writer and keep the
// numbers it gave them.
class SessionNumbering
{
public:
    struct Numbers
    {
        int series = 0;
        int instance = 0;
    };

    explicit SessionNumbering(const QUuid& session = QUuid::createUuid());

    // The one of this run of the module.
    static SessionNumbering& run();

    QUuid session() const { return m_session; }
    // Puts the session and the next numbers of the sections' study into
    // ACQUISITION (Session, SeriesNumber, InstanceNumber).
    Numbers number(QVeltraSectionMap& sections);

private:
    const QUuid m_session;
    QMutex m_mutex;
    QHash<QUuid, int> m_lastInstance; // per study
};
