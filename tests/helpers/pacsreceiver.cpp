// A DICOM receiver for the tests, told on its command line how to behave:
//
//   pacsreceiver --port N --aet TITLE [--store DIR] [--refuse UID=STATUS]...
//                [--reject RESULT,SOURCE,REASON] [--drop-after-accept]
//                [--verification-only] [--hold-while PATH]
//
// It accepts associations called TITLE (another called title is rejected as
// "called AE title not recognized", as archives do) for verification and every
// storage SOP class, and stores each object received as DIR/<SOP instance UID>.<n>.dcm
// (n counts, so that an object sent twice shows as two files).
//   --refuse           answers the C-STORE of that SOP instance with STATUS (hex)
//   --reject           rejects every association with these values, as sent on the wire
//   --drop-after-accept accepts the association, then closes the connection at
//                      the first data without reading it (the peer sees a reset)
//   --verification-only accepts no storage SOP class
//   --hold-while       answers a C-STORE only once PATH is gone: a slow PACS
//                      whose answer the test lets go when it wants
// One line on standard output for each event, flushed at once: "ready",
// "received <uid>" (the data set is in, the answer not yet sent), "stored <uid>",
// "refused <uid> <status>", "rejected", "dropped".

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"
#include "dcmtk/dcmnet/diutil.h"
#include "dcmtk/oflog/oflog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Options
{
    int port = 0;
    std::string aeTitle;
    std::string storeFolder;
    std::map<std::string, unsigned> refuse; // SOP instance UID -> status
    bool reject = false;
    int rejectResult = 1;
    int rejectSource = 1;
    int rejectReason = 1;
    bool dropAfterAccept = false;
    bool verificationOnly = false;
    std::string holdWhile;
};

void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

bool parse(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            options->port = std::atoi(argv[++i]);
        } else if (arg == "--aet" && hasValue) {
            options->aeTitle = argv[++i];
        } else if (arg == "--store" && hasValue) {
            options->storeFolder = argv[++i];
        } else if (arg == "--refuse" && hasValue) {
            const std::string value = argv[++i];
            const size_t eq = value.find('=');
            if (eq == std::string::npos)
                return false;
            options->refuse[value.substr(0, eq)] = unsigned(std::strtoul(value.substr(eq + 1).c_str(), nullptr, 16));
        } else if (arg == "--reject" && hasValue) {
            options->reject = true;
            if (std::sscanf(argv[++i], "%d,%d,%d", &options->rejectResult, &options->rejectSource,
                            &options->rejectReason) != 3)
                return false;
        } else if (arg == "--drop-after-accept") {
            options->dropAfterAccept = true;
        } else if (arg == "--verification-only") {
            options->verificationOnly = true;
        } else if (arg == "--hold-while" && hasValue) {
            options->holdWhile = argv[++i];
        } else {
            return false;
        }
    }
    return options->port > 0 && !options->aeTitle.empty();
}

struct StoreContext
{
    const Options* options;
    int* counter;
    std::string uid;
};

void storeCallback(void* data, T_DIMSE_StoreProgress* progress, T_DIMSE_C_StoreRQ* request, char*,
                   DcmDataset** dataset, T_DIMSE_C_StoreRSP* response, DcmDataset**)
{
    if (progress->state != DIMSE_StoreEnd)
        return;
    StoreContext* context = static_cast<StoreContext*>(data);
    const Options& options = *context->options;
    context->uid = request->AffectedSOPInstanceUID;
    say("received " + context->uid);
    while (!options.holdWhile.empty() && OFStandard::fileExists(options.holdWhile.c_str()))
        OFStandard::milliSleep(20);
    const auto refused = options.refuse.find(context->uid);
    if (refused != options.refuse.end()) {
        response->DimseStatus = DIC_US(refused->second);
        char status[16];
        std::snprintf(status, sizeof status, "%04x", refused->second);
        say("refused " + context->uid + " " + status);
        return;
    }
    if (!options.storeFolder.empty() && dataset && *dataset) {
        const std::string path =
            options.storeFolder + "/" + context->uid + "." + std::to_string(++*context->counter) + ".dcm";
        DcmFileFormat file(*dataset);
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad()) {
            response->DimseStatus = STATUS_STORE_Refused_OutOfResources;
            say("refused " + context->uid + " a700");
            return;
        }
    }
    response->DimseStatus = STATUS_Success;
    say("stored " + context->uid);
}

void serve(T_ASC_Association* assoc, const Options& options, int* counter)
{
    for (;;) {
        T_ASC_PresentationContextID context = 0;
        T_DIMSE_Message message;
        OFCondition condition = DIMSE_receiveCommand(assoc, DIMSE_BLOCKING, 0, &context, &message, nullptr);
        if (condition == DUL_PEERREQUESTEDRELEASE) {
            ASC_acknowledgeRelease(assoc);
            return;
        }
        if (condition.bad())
            return;
        if (message.CommandField == DIMSE_C_ECHO_RQ) {
            DIMSE_sendEchoResponse(assoc, context, &message.msg.CEchoRQ, STATUS_Success, nullptr);
        } else if (message.CommandField == DIMSE_C_STORE_RQ) {
            StoreContext store{&options, counter, std::string()};
            DcmDataset* dataset = nullptr;
            condition = DIMSE_storeProvider(assoc, context, &message.msg.CStoreRQ, nullptr, OFTrue, &dataset,
                                            storeCallback, &store, DIMSE_BLOCKING, 0);
            delete dataset;
            if (condition.bad())
                return;
        } else {
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fputs("usage: pacsreceiver --port N --aet TITLE [--store DIR] [--refuse UID=STATUS]... "
                   "[--reject R,S,REASON] [--drop-after-accept] [--verification-only] [--hold-while PATH]\n",
                   stderr);
        return 2;
    }
    OFLog::configure(OFLogger::FATAL_LOG_LEVEL);
    T_ASC_Network* net = nullptr;
    OFCondition condition = ASC_initializeNetwork(NET_ACCEPTOR, options.port, 30, &net);
    if (condition.bad()) {
        std::fprintf(stderr, "pacsreceiver: %s\n", condition.text());
        return 1;
    }
    say("ready");

    std::vector<const char*> abstractSyntaxes = {UID_VerificationSOPClass};
    if (!options.verificationOnly) {
        for (int i = 0; i < numberOfDcmAllStorageSOPClassUIDs; ++i)
            abstractSyntaxes.push_back(dcmAllStorageSOPClassUIDs[i]);
    }
    const char* transferSyntaxes[] = {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax};
    int counter = 0;
    for (;;) {
        T_ASC_Association* assoc = nullptr;
        condition = ASC_receiveAssociation(net, &assoc, ASC_DEFAULTMAXPDU);
        if (condition.good()) {
            char called[64] = {};
            ASC_getAPTitles(assoc->params, nullptr, 0, called, sizeof called, nullptr, 0);
            T_ASC_RejectParameters reject{};
            bool rejected = false;
            if (options.reject) {
                reject.result = T_ASC_RejectParametersResult(options.rejectResult);
                reject.source = T_ASC_RejectParametersSource(options.rejectSource);
                // On the wire the reason is numbered within its source.
                reject.reason = T_ASC_RejectParametersReason((options.rejectSource << 8) | options.rejectReason);
                rejected = true;
            } else if (options.aeTitle != called) {
                reject.result = ASC_RESULT_REJECTEDPERMANENT;
                reject.source = ASC_SOURCE_SERVICEUSER;
                reject.reason = ASC_REASON_SU_CALLEDAETITLENOTRECOGNIZED;
                rejected = true;
            }
            if (rejected) {
                ASC_rejectAssociation(assoc, &reject);
                say("rejected");
            } else {
                ASC_acceptContextsWithPreferredTransferSyntaxes(assoc->params, abstractSyntaxes.data(),
                                                                int(abstractSyntaxes.size()), transferSyntaxes, 2);
                if (ASC_acknowledgeAssociation(assoc).good()) {
                    if (options.dropAfterAccept) {
                        // Whatever comes first is left unread: closing then resets the connection.
                        ASC_dataWaiting(assoc, 30);
                        say("dropped");
                    } else {
                        serve(assoc, options, &counter);
                    }
                }
            }
        }
        if (assoc) {
            ASC_dropAssociation(assoc);
            ASC_destroyAssociation(&assoc);
        }
    }
}
