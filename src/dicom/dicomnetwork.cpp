/*
 * Sends C-ECHO and C-STORE as an association requestor through DCMTK's lower-level association and
 * DIMSE functions. Each call resets the answer, checks the peer, opens one Association with a
 * single presentation context, sends one request, and then releases or aborts it. The Association
 * destructor frees the network and parameters whichever way the call left. Failures are sorted
 * into an answer stage, a connection cause and a result code, with a text for the caller's error.
 */
#include "dicomnetwork.h"

#include "dicom/dicompeer.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dcmtrans.h"
#include "dcmtk/dcmnet/dimse.h"
#include "dcmtk/dcmnet/diutil.h"
#include "dcmtk/dcmnet/dul.h"
#include "dcmtk/oflog/oflog.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

QString conditionText(const OFCondition& condition) { return QString::fromLocal8Bit(condition.text()); }

// Why a connection failed, from the condition: its code where it says
// enough, else the system's words for the socket error it carries.
int connectionFailure(const OFCondition& condition)
{
    // dcmnet's own codes are used where they are specific; every other condition falls through to
    // the text matching below.
    if (condition.module() == OFM_dcmnet) {
        switch (condition.code()) {
        case DULC_UNKNOWNHOST: return KrixDicomConnectionUnknownHost;
        case DULC_READTIMEOUT: return KrixDicomConnectionTimedOut;
        case DIMSEC_NODATAAVAILABLE: return KrixDicomConnectionTimedOut;
        case DULC_PEERABORTEDASSOCIATION:
        case DULC_NETWORKCLOSED: return KrixDicomConnectionReset;
        case DULC_TLSERROR: return KrixDicomConnectionTls;
        default: break;
        }
    }
    const QString text = QString::fromLocal8Bit(condition.text());
    // Matches the system's strerror wording inside the condition text, both in the local 8-bit
    // encoding. "imeout" also catches "Timeout" and "timeout" when no errno text appears.
    const auto says = [&text](int error) { return text.contains(QString::fromLocal8Bit(std::strerror(error))); };
    if (says(ECONNREFUSED))
        return KrixDicomConnectionRefused;
    if (says(ETIMEDOUT) || says(EINPROGRESS) || says(EAGAIN) || text.contains(QLatin1String("imeout")))
        return KrixDicomConnectionTimedOut;
    if (says(ECONNRESET) || says(EPIPE) || says(ECONNABORTED))
        return KrixDicomConnectionReset;
    if (says(EHOSTUNREACH) || says(ENETUNREACH) || says(ENETDOWN) || says(EHOSTDOWN))
        return KrixDicomConnectionUnreachable;
    return KrixDicomConnectionOther;
}

// The library's own logging would go to a stderr nobody reads; every failure
// is returned to the caller instead.
void quietLogging()
{
    // A function-local static is initialised once per process and thread-safely, so the log level
    // is set on the first call only.
    static const bool done = [] {
        OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
        return true;
    }();
    Q_UNUSED(done);
}

bool checkPeer(const KrixDicomPeer& peer, QString* error)
{
    // Null pointers are read as empty strings instead of being dereferenced.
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
    // The checks run in order (own AE title, PACS AE title, host, port) and only the first failure
    // is reported.
    return false;
}

// One association as a requestor, dropped and freed whatever happened. The
// library's higher-level SCU class keeps the peer's rejection to itself, so the
// association functions are used directly: the caller learns what the peer said.
class Association
{
public:
    explicit Association(const KrixDicomPeer& peer)
        : m_peer(peer)
    {
    }
    ~Association()
    {
        // Once an association exists it is destroyed together with its parameters; otherwise
        // parameters created before a failed request are freed on their own.
        if (m_assoc)
            ASC_destroyAssociation(&m_assoc);
        else if (m_params)
            ASC_destroyAssociationParameters(&m_params);
        if (m_net)
            ASC_dropNetwork(&m_net);
    }
    Association(const Association&) = delete;
    Association& operator=(const Association&) = delete;

    // Requests the association with one presentation context for sopClass.
    // True with the accepted context; otherwise *answer and *error say why.
    bool open(const char* sopClass, KrixDicomAnswer* answer, QString* error)
    {
        // Timeouts below 1 are raised to 1, so a configured 0 waits 1 s.
        const int dimse = std::max(1, m_peer.dimseTimeoutSeconds);
        // Process-wide settings of the library; every caller sets the same ones.
        dcmConnectionTimeout.set(Sint32(std::max(1, m_peer.connectTimeoutSeconds)));
        dcmSocketSendTimeout.set(Sint32(dimse));
        dcmSocketReceiveTimeout.set(Sint32(dimse));
        // Preset so that any failure before acceptance reports no connection, unless the rejection
        // branch below overrides it.
        answer->stage = KrixDicomNoConnection;
        OFCondition condition = ASC_initializeNetwork(NET_REQUESTOR, 0, dimse, &m_net);
        if (condition.good())
            condition = ASC_createAssociationParameters(&m_params, ASC_DEFAULTMAXPDU);
        if (condition.good())
            condition = ASC_setAPTitles(m_params, m_peer.callingAeTitle, m_peer.calledAeTitle, nullptr);
        if (condition.good()) {
            const QByteArray address = QByteArray(m_peer.host) + ':' + QByteArray::number(m_peer.port);
            condition = ASC_setPresentationAddresses(m_params, OFStandard::getHostName().c_str(), address.constData());
        }
        // Both little-endian transfer syntaxes are offered, explicit first, in context ID 1, which
        // is odd as DICOM requires for requestors.
        const char* syntaxes[] = {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax};
        if (condition.good())
            condition = ASC_addPresentationContext(m_params, 1, sopClass, syntaxes, 2);
        if (condition.good())
            condition = ASC_requestAssociation(m_net, m_params, &m_assoc, nullptr, nullptr, DUL_NOBLOCK, dimse);
        if (condition.bad()) {
            if (condition == DUL_ASSOCIATIONREJECTED) {
                T_ASC_RejectParameters reject{};
                ASC_getRejectParameters(m_params, &reject);
                answer->stage = KrixDicomRejected;
                answer->rejectResult = int(reject.result);
                answer->rejectSource = int(reject.source);
                answer->rejectReason = int(reject.reason) & 0xFF;
                OFString words;
                *error = QStringLiteral("the PACS rejected the association (%1)")
                             .arg(QString::fromLatin1(ASC_printRejectParameters(words, &reject).c_str())
                                      .simplified());
            } else {
                answer->connection = connectionFailure(condition);
                *error = conditionText(condition);
            }
            return false;
        }
        // 0 means the association was accepted but the context for this SOP class was not.
        m_context = ASC_findAcceptedPresentationContextID(m_assoc, sopClass);
        if (m_context == 0) {
            answer->stage = KrixDicomKindNotAccepted;
            *error = QStringLiteral("the PACS does not accept this kind of object (%1)").arg(QLatin1String(sopClass));
            // The association is released before returning false; the destructor still frees it
            // afterwards.
            release();
            return false;
        }
        return true;
    }

    T_ASC_Association* get() const { return m_assoc; }
    T_ASC_PresentationContextID context() const { return m_context; }
    // Post-increment: each request takes the association's counter and advances it for the next
    // one.
    DIC_US nextMessageId() { return m_assoc->nextMsgID++; }
    int dimseTimeout() const { return std::max(1, m_peer.dimseTimeoutSeconds); }

    void release() { ASC_releaseAssociation(m_assoc); }
    void abort() { ASC_abortAssociation(m_assoc); }

    // A request that got no answer: why, in the caller's terms. A peer that
    // accepts the association and then resets, closes or aborts it at the
    // first request is one that checks the calling AE title only then.
    void failedExchange(const OFCondition& condition, KrixDicomAnswer* answer, QString* error)
    {
        // This condition means the time limit passed with nothing received.
        if (condition == DIMSE_NODATAAVAILABLE) {
            answer->stage = KrixDicomNoAnswer;
            *error = QStringLiteral("the PACS did not answer within %1 s").arg(dimseTimeout());
        } else {
            answer->stage = KrixDicomDroppedAtFirstData;
            answer->connection = connectionFailure(condition);
            *error = QStringLiteral("the PACS accepted the association, then dropped it at the first data (%1)")
                         .arg(conditionText(condition));
        }
        // After a failed exchange the association is aborted, with no release handshake.
        abort();
    }

private:
    // A reference, so an Association must not outlive the peer it was built from; echo and store
    // both keep it on their own stack.
    const KrixDicomPeer& m_peer;
    T_ASC_Network* m_net = nullptr;
    T_ASC_Parameters* m_params = nullptr;
    T_ASC_Association* m_assoc = nullptr;
    T_ASC_PresentationContextID m_context = 0;
};

// Success, or a warning (stored with coercion, elements discarded, not
// checked): the object is in the archive either way.
bool stored(DIC_US status)
{
    // Any other status is a refusal: 0xA700, for example, gives false and store returns
    // KrixDicomRefused.
    return status == 0x0000 || status == 0xB000 || status == 0xB006 || status == 0xB007;
}

} // namespace

namespace DicomNetwork {

int echo(const KrixDicomPeer& peer, KrixDicomAnswer* answer, QString* error)
{
    quietLogging();
    *answer = KrixDicomAnswer{};
    if (!checkPeer(peer, error))
        return KrixDicomBadInput;
    Association association(peer);
    if (!association.open(UID_VerificationSOPClass, answer, error))
        return KrixDicomFailed;
    // Preset to a non-success value, so the check below never passes unless the peer's status was
    // written.
    DIC_US status = 0xFFFF;
    DcmDataset* detail = nullptr;
    const OFCondition condition = DIMSE_echoUser(association.get(), association.nextMessageId(), DIMSE_NONBLOCKING,
                                                 association.dimseTimeout(), &status, &detail);
    // The peer's status detail is not used; deleting it when it is null does nothing.
    delete detail;
    if (condition.bad()) {
        association.failedExchange(condition, answer, error);
        return KrixDicomFailed;
    }
    // Released only after a good exchange, whatever status the peer answered with.
    association.release();
    answer->stage = KrixDicomAnswered;
    answer->status = status;
    if (status == 0x0000)
        return KrixDicomOk;
    *error = QStringLiteral("the PACS answered the echo with status 0x%1").arg(status, 4, 16, QLatin1Char('0'));
    // A non-success echo status counts as KrixDicomFailed; echo never returns KrixDicomRefused.
    return KrixDicomFailed;
}

int store(const KrixDicomPeer& peer, const QString& filePath, KrixDicomAnswer* answer, QString* error)
{
    quietLogging();
    *answer = KrixDicomAnswer{};
    if (!checkPeer(peer, error))
        return KrixDicomBadInput;

    DcmFileFormat file;
    // encodeName gives the path in the file system's local encoding.
    OFCondition condition = file.loadFile(OFFilename(QFile::encodeName(filePath).constData()));
    // Large values would otherwise be read from the file by name while sending,
    // from whatever file has that name by then.
    if (condition.good())
        condition = file.loadAllDataIntoMemory();
    if (condition.bad()) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(filePath, conditionText(condition));
        return KrixDicomBadInput;
    }
    OFString sopClass;
    OFString instance;
    file.getDataset()->findAndGetOFString(DCM_SOPClassUID, sopClass);
    file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, instance);
    // Both UIDs must be present and within 64 characters so that they fit the request's fixed
    // fields instead of being cut short by strlcpy.
    if (sopClass.empty() || instance.empty() || sopClass.size() > 64 || instance.size() > 64) {
        *error = QStringLiteral("%1 has no SOP class or instance").arg(filePath);
        return KrixDicomBadInput;
    }

    Association association(peer);
    if (!association.open(sopClass.c_str(), answer, error))
        return answer->stage == KrixDicomKindNotAccepted ? KrixDicomRefused : KrixDicomFailed;

    T_DIMSE_C_StoreRQ request;
    // Zeroed so that every request field not set below is 0.
    std::memset(&request, 0, sizeof request);
    request.MessageID = association.nextMessageId();
    OFStandard::strlcpy(request.AffectedSOPClassUID, sopClass.c_str(), sizeof request.AffectedSOPClassUID);
    OFStandard::strlcpy(request.AffectedSOPInstanceUID, instance.c_str(), sizeof request.AffectedSOPInstanceUID);
    request.DataSetType = DIMSE_DATASET_PRESENT;
    request.Priority = DIMSE_PRIORITY_MEDIUM;
    T_DIMSE_C_StoreRSP response;
    std::memset(&response, 0, sizeof response);
    DcmDataset* detail = nullptr;
    // The dataset is sent from memory, as loaded above, with no progress callback.
    condition = DIMSE_storeUser(association.get(), association.context(), &request, nullptr, file.getDataset(),
                                nullptr, nullptr, DIMSE_NONBLOCKING, association.dimseTimeout(), &response, &detail);
    delete detail;
    if (condition.bad()) {
        association.failedExchange(condition, answer, error);
        return KrixDicomFailed;
    }
    association.release();
    answer->stage = KrixDicomAnswered;
    answer->status = response.DimseStatus;
    if (stored(response.DimseStatus))
        return KrixDicomOk;
    *error = QStringLiteral("the PACS refused the object (status 0x%1)")
                 .arg(response.DimseStatus, 4, 16, QLatin1Char('0'));
    // Reached only after the peer answered, so the refusal concerns this object alone and other
    // objects may still go through.
    return KrixDicomRefused;
}

} // namespace DicomNetwork
