#include "dicomnetwork.h"

#include "dicom/dicompeer.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmnet/diutil.h"
#include "dcmtk/dcmnet/scu.h"
#include "dcmtk/oflog/oflog.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString conditionText(const OFCondition& condition) { return QString::fromLocal8Bit(condition.text()); }

// The library's own logging would go to a stderr nobody reads; every failure
// is returned to the caller instead.
void quietLogging()
{
    static const bool done = [] {
        OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
        return true;
    }();
    Q_UNUSED(done);
}

bool checkPeer(const KrixDicomPeer& peer, QString* error)
{
    const QString calling = QString::fromUtf8(peer.callingAeTitle ? peer.callingAeTitle : "");
    const QString called = QString::fromUtf8(peer.calledAeTitle ? peer.calledAeTitle : "");
    const QString host = QString::fromUtf8(peer.host ? peer.host : "");
    if (!DicomPeerCheck::validAeTitle(calling))
        *error = QStringLiteral("the own AE title \"%1\" is not valid").arg(calling);
    else if (!DicomPeerCheck::validAeTitle(called))
        *error = QStringLiteral("the PACS AE title \"%1\" is not valid").arg(called);
    else if (!DicomPeerCheck::validHost(host))
        *error = QStringLiteral("the host \"%1\" is not valid").arg(host);
    else if (!DicomPeerCheck::validPort(peer.port))
        *error = QStringLiteral("the port %1 is not valid").arg(peer.port);
    else
        return true;
    return false;
}

void configure(DcmSCU& scu, const KrixDicomPeer& peer)
{
    scu.setAETitle(peer.callingAeTitle);
    scu.setPeerAETitle(peer.calledAeTitle);
    scu.setPeerHostName(peer.host);
    scu.setPeerPort(Uint16(peer.port));
    scu.setConnectionTimeout(std::max(1, peer.connectTimeoutSeconds));
    scu.setACSETimeout(Uint32(std::max(1, peer.dimseTimeoutSeconds)));
    scu.setDIMSEBlockingMode(DIMSE_NONBLOCKING);
    scu.setDIMSETimeout(Uint32(std::max(1, peer.dimseTimeoutSeconds)));
    scu.setVerbosePCMode(OFFalse);
}

// Opens the association and finds the accepted context for the SOP class.
bool associate(DcmSCU& scu, const char* sopClass, T_ASC_PresentationContextID* context, QString* error)
{
    OFList<OFString> syntaxes;
    syntaxes.push_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.push_back(UID_LittleEndianImplicitTransferSyntax);
    OFCondition condition = scu.addPresentationContext(sopClass, syntaxes);
    if (condition.good())
        condition = scu.initNetwork();
    if (condition.good())
        condition = scu.negotiateAssociation();
    if (condition.bad()) {
        *error = condition == DUL_ASSOCIATIONREJECTED
            ? QStringLiteral("the PACS rejected the association (%1)").arg(conditionText(condition))
            : conditionText(condition);
        return false;
    }
    *context = scu.findAnyPresentationContextID(sopClass, UID_LittleEndianExplicitTransferSyntax);
    if (*context == 0) {
        *error = QStringLiteral("the PACS does not accept this kind of object (%1)").arg(QLatin1String(sopClass));
        scu.releaseAssociation();
        return false;
    }
    return true;
}

} // namespace

namespace DicomNetwork {

int echo(const KrixDicomPeer& peer, QString* error)
{
    quietLogging();
    if (!checkPeer(peer, error))
        return KrixDicomBadInput;
    DcmSCU scu;
    configure(scu, peer);
    T_ASC_PresentationContextID context = 0;
    if (!associate(scu, UID_VerificationSOPClass, &context, error))
        return KrixDicomFailed;
    const OFCondition condition = scu.sendECHORequest(context);
    if (condition.bad()) {
        *error = conditionText(condition);
        scu.abortAssociation();
        return KrixDicomFailed;
    }
    scu.releaseAssociation();
    return KrixDicomOk;
}

int store(const KrixDicomPeer& peer, const QString& filePath, QString* error)
{
    quietLogging();
    if (!checkPeer(peer, error))
        return KrixDicomBadInput;

    DcmFileFormat file;
    OFCondition condition = file.loadFile(OFFilename(QFile::encodeName(filePath).constData()));
    if (condition.bad()) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(filePath, conditionText(condition));
        return KrixDicomBadInput;
    }
    OFString sopClass;
    OFString instance;
    file.getDataset()->findAndGetOFString(DCM_SOPClassUID, sopClass);
    file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, instance);
    if (sopClass.empty() || instance.empty()) {
        *error = QStringLiteral("%1 has no SOP class or instance").arg(filePath);
        return KrixDicomBadInput;
    }

    DcmSCU scu;
    configure(scu, peer);
    T_ASC_PresentationContextID context = 0;
    if (!associate(scu, sopClass.c_str(), &context, error))
        return KrixDicomFailed;
    Uint16 status = 0xFFFF;
    condition = scu.sendSTORERequest(context, OFFilename(), file.getDataset(), status);
    if (condition.bad()) {
        *error = conditionText(condition);
        scu.abortAssociation();
        return KrixDicomFailed;
    }
    scu.releaseAssociation();
    // Success, or a warning (stored with coercion, elements discarded, not
    // checked): the object is in the archive either way.
    if (status == 0x0000 || status == 0xB000 || status == 0xB006 || status == 0xB007)
        return KrixDicomOk;
    *error = QStringLiteral("the PACS refused the object (status 0x%1)").arg(status, 4, 16, QLatin1Char('0'));
    return KrixDicomFailed;
}

} // namespace DicomNetwork
