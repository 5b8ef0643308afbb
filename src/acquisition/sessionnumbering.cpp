/*
 * Stamps each image's sections with the run's session UUID, series 1 and the next instance number
 * of its study; the counter per study is bumped under a mutex, so images written from several
 * threads never get the same number.
 */
#include "sessionnumbering.h"

#include <QMutexLocker>

#include "core/sidecarkeys.h"
#include "core/studykey.h"

SessionNumbering::SessionNumbering(const QUuid& session)
    : m_session(session)
{
}

SessionNumbering& SessionNumbering::run()
{
    static SessionNumbering numbering;
    return numbering;
}

SessionNumbering::Numbers SessionNumbering::number(QVeltraSectionMap& sections)
{
    // The session first: the study is the one the DICOM object will name.
    QVeltraKeyMap& acquisition = sections[Sidecar::Acquisition];
    acquisition.insert(Sidecar::Session, m_session.toString(QUuid::WithoutBraces));
    const QUuid study = StudyKey::study(sections);
    Numbers numbers;
    numbers.series = 1;
    {
        QMutexLocker lock(&m_mutex);
        // A study not seen yet starts at 0 in the hash, so its first image gets 1.
        numbers.instance = ++m_lastInstance[study];
    }
    acquisition.insert(Sidecar::SeriesNumber, numbers.series);
    acquisition.insert(Sidecar::InstanceNumber, numbers.instance);
    return numbers;
}
