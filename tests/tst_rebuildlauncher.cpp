#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "acquisition/acquisitionrecovery.h"
#include "acquisition/acquisitionwriter.h"
#include "acquisition/nfowatcher.h"
#include "acquisition/rebuildlauncher.h"
#include "acquisition/setjournal.h"
#include "acquisition/tiffwriter.h"
#include "acquisition/unfinishedsets.h"
#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "core/parameterfile.h"
#include "core/rebuildarguments.h"
#include "platform/outputlock.h"
#include "platform/safefile.h"
#include "sharedfolder.h"
#include "testsupport.h"

Q_DECLARE_METATYPE(QVeltraSectionMap)

// The module's side of the rebuild tool: every run watched (its lines, its
// exit status, a failure shown once), runs that outlive the module, the sets a
// killed run left unfinished (this user's own only, in an image folder the
// practice's group shares), what killed writers and runs leave behind, the
// sidecar bound shared with the tool, and the NFO count of the image folder.
class TestRebuildLauncher : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    // A stand-in for the tool: a shell script.
    QString script(const QString& name, const QString& body)
    {
        const QString path = m_dir.filePath(name);
        writeBytes(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    static QImage gray16(int width, int height)
    {
        QImage image(width, height, QImage::Format_Grayscale16);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = quint16(x * 131 + y * 7);
        }
        return image;
    }

    // One acquisition written as the module writes it, in folder.
    static AcquisitionWriter::Result storeSet(const QString& folder, const QString& patientName = "Mme Anne Test")
    {
        AcquisitionWriter::Context c;
        c.imageFolder = folder;
        c.patientId = "P1";
        c.patientName = patientName;
        c.doctorName = "Dr Petit Jean";
        return AcquisitionWriter(c).write(gray16(160, 120), QImage(),
                                          "[SENSOR]\r\nType=KRX-S2\r\n[ACQUISITION]\r\nEnergy=41000\r\n");
    }

    struct Watched
    {
        QStringList lines;
        QStringList shown;
        QList<int> exits;
    };
    static void watch(RebuildLauncher& launcher, Watched& w)
    {
        connect(&launcher, &RebuildLauncher::logLine, [&w](const QString& line) { w.lines << line; });
        connect(&launcher, &RebuildLauncher::finished, [&w](const QString&, int code) { w.exits << code; });
        launcher.setNotifier([&w](const QString& title, const QString& text) { w.shown << title + "|" + text; });
    }

    static QVeltraNEV5UParameters& store() { return *QVeltraNEV5UParameters::instance(); }


    // An image folder as a practice shares it: 2770, the group's.
    static void share(const QString& folder)
    {
        const QByteArray path = QFile::encodeName(folder);
        if (SharedFolder::isRoot())
            QVERIFY(::chown(path.constData(), uid_t(-1), SharedFolder::kPracticeGroup) == 0);
        QVERIFY(::chmod(path.constData(), 02770) == 0);
    }

    // Last changed `seconds` ago, the entry itself (never a link's target).
    static bool setAge(const QString& path, int seconds)
    {
        const time_t when = time(nullptr) - seconds;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }

    static bool giveAway(const QString& path)
    {
        return ::lchown(QFile::encodeName(path).constData(), SharedFolder::kOtherUid, SharedFolder::kPracticeGroup) == 0;
    }

    static QString newSetName() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

    // An NFT as someone else makes one: a patient, a sensor type, and the raw
    // image of a set that is there.
    static QByteArray forgedNft(const QString& patient, const QString& type, const QString& fileBin)
    {
        return AcquisitionWriter::nftBytes("[PATIENT]\r\nID=F1\r\nName=" + patient + "\r\n[SENSOR]\r\nType=" + type
                                           + "\r\n[ACQUISITION]\r\nFileBIN=" + fileBin + "\r\n");
    }

    static QStringList names(const QVector<UnfinishedSets::Set>& sets)
    {
        QStringList list;
        for (const UnfinishedSets::Set& set : sets)
            list << QFileInfo(set.nftPath).fileName();
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        store().setValue("GUI", "ShowThumbnails", false);
        QVERIFY(QDir(m_dir.path()).mkpath("base"));
        KrixBaseDirectory::setOverride(m_dir.filePath("base"));
    }

    // What each run's end tells the log and the user.
    void runOutcomes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<QString>("shown"); // empty: nothing shown
        QTest::newRow("success with warnings")
            << "echo 'KRIXRbld: warning: no dark image in the sidecar; no dark subtraction' >&2\n"
               "echo 'KRIXRbld: warning: no flat-field image in \"/c\"; no flat-field correction'\nexit 0"
            << 0
            << QStringList{"[darkOrange]Rebuild of a.NFT: warning: no dark image in the sidecar; no dark subtraction",
                           "[darkOrange]Rebuild of a.NFT: warning: no flat-field image in \"/c\"; no flat-field correction",
                           "finished (exit code 0)"}
            << QString();
        QTest::newRow("refused sidecar")
            << "echo 'KRIXRbld: error: sidecar \"a.NFT\" is larger than 4194304 bytes' >&2\nexit 2" << 2
            << QStringList{"[bold,red]Rebuild of a.NFT: error: sidecar \"a.NFT\" is larger than 4194304 bytes",
                           "[bold,red]The rebuild tool failed on"}
            << "failed on %1 (exit code 2).\nsidecar \"a.NFT\" is larger than 4194304 bytes";
        QTest::newRow("silent failure") << "exit 5" << 5 << QStringList{"(exit code 5)"} << "(exit code 5).";
        QTest::newRow("crash") << "kill -SEGV $$" << -1 << QStringList{"ended abnormally"} << "ended abnormally";
    }
    void runOutcomes()
    {
        QFETCH(QString, body);
        QFETCH(int, exitCode);
        QFETCH(QStringList, logged);
        QFETCH(QString, shown);
        const QString nft = m_dir.filePath("a.NFT");
        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        launcher.setProgram(script("tool.sh", body));
        // The runs are started and watched on another thread; what the launcher
        // tells still comes from its own.
        QSet<QThread*> toldOn;
        connect(&launcher, &RebuildLauncher::finished, [&] { toldOn << QThread::currentThread(); });
        connect(&launcher, &RebuildLauncher::logLine, [&] { toldOn << QThread::currentThread(); });
        QVERIFY(launcher.start(store(), nft, "KRX-S2").isEmpty());
        // Not waited for: a run that was would have ended inside start().
        QVERIFY(w.exits.isEmpty());
        QCOMPARE(launcher.running(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 1, 10000);
        QCOMPARE(w.exits.first(), exitCode);
        QCOMPARE(launcher.running(), 0);
        QCOMPARE(toldOn, QSet<QThread*>{QThread::currentThread()});
        for (const QString& line : logged)
            QVERIFY2(!w.lines.filter(line).isEmpty(), qPrintable(line + "\n" + w.lines.join('\n')));
        if (shown.isEmpty()) {
            QVERIFY(w.shown.isEmpty());
        } else {
            QCOMPARE(w.shown.size(), 1);
            QVERIFY2(w.shown.first().startsWith(RebuildLauncher::failureTitle() + "|"), qPrintable(w.shown.first()));
            const QString expected = shown.contains("%1") ? shown.arg(QDir::toNativeSeparators(nft)) : shown;
            QVERIFY2(w.shown.first().contains(expected), qPrintable(w.shown.first()));
        }
        // Its messages went to a file of its own, which is gone with the run.
        QCOMPARE(QDir(QDir::tempPath()).entryList({"KRIXRbld-*"}, QDir::Files).size(), 0);
    }

    void programThatCannotStart()
    {
        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        const QString notExecutable = m_dir.filePath("plain.txt");
        writeBytes(notExecutable, "not a program");
        launcher.setProgram(notExecutable);
        launcher.start(store(), m_dir.filePath("b.NFT"), "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 1, 10000);
        QCOMPARE(w.exits.first(), -1);
        QCOMPARE(w.shown.size(), 1);
        QVERIFY(w.shown.first().contains("could not be started"));
    }

    // While one failure is on the screen, the next ones are summed up in one
    // message after it instead of piling up.
    void failuresDoNotPileUp()
    {
        RebuildLauncher launcher;
        QStringList shown;
        int depth = 0;
        int deepest = 0;
        launcher.setNotifier([&](const QString&, const QString& text) {
            deepest = qMax(deepest, ++depth);
            shown << text;
            if (shown.size() == 1)
                QTest::qWait(1500); // the user reads the first message
            --depth;
        });
        QSignalSpy finished(&launcher, &RebuildLauncher::finished);
        launcher.setProgram(script("fails.sh", "exit 3"));
        for (int i = 0; i < 4; ++i)
            launcher.start(store(), m_dir.filePath(QString("f%1.NFT").arg(i)), "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 10000);
        QCOMPARE(deepest, 1);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.last().contains("3 more"), qPrintable(shown.last()));
    }

    // The module closing lets running tools finish: nothing is killed, and
    // their writes do not fail for lack of a reader.
    void runsOutliveTheLauncher()
    {
        const QString marker = m_dir.filePath("finished-after-close");
        const QString program = script("slow.sh", "sleep 2\necho 'KRIXRbld: warning: late line'\necho done > '"
                                                      + marker + "'");
        {
            RebuildLauncher launcher;
            launcher.setProgram(program);
            launcher.start(store(), m_dir.filePath("slow.NFT"), "KRX-S2");
            QTest::qWait(200);
            QCOMPARE(launcher.running(), 1);
        }
        // Neither killed nor waited for: the module's close is not held up.
        QVERIFY(!QFile::exists(marker));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
        QCOMPARE(KrixTest::fileBytes(marker), QByteArray("done\n"));
    }

    // The real tool, on a set the module wrote: its warnings reach the log and
    // the run succeeds. The patient's name is as long as a 16 MiB parameter
    // file can make it; the sidecar is cut to the tool's limit, with a log line.
    void realToolOnAnOverlongRecord()
    {
        const QString tool = KrixTest::binDir() + "/KRIXRbld";
        if (!QFile::exists(tool))
            QSKIP("the rebuild tool is not built");
        QTemporaryDir images;
        const AcquisitionWriter::Result set = storeSet(images.path(), QString(3000000, QChar(0x00e9)));
        QVERIFY(set.nftWritten);
        QVERIFY2(!set.notes.filter("PATIENT/Name holds 3000000 characters").isEmpty(),
                 qPrintable(set.notes.join('\n')));
        QVERIFY(QFileInfo(set.nftPath).size() <= SidecarLimits::maxBytes);

        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        launcher.setProgram(tool);
        launcher.start(store(), set.nftPath, "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 1, 20000);
        QCOMPARE(w.exits.first(), 0);
        QVERIFY(w.shown.isEmpty());
        QVERIFY2(!w.lines.filter("warning: no dark image").isEmpty(), qPrintable(w.lines.join('\n')));
        QVERIFY2(!w.lines.filter("warning: no flat-field image").isEmpty(), qPrintable(w.lines.join('\n')));
        const QString nfo = QDir(images.path()).filePath(set.baseName + ".NFO");
        QCOMPARE(ParameterFile::readIni(nfo).value("PATIENT").value("Name").toString(),
                 QString(SidecarLimits::maxRecordField, QChar(0x00e9)));
    }

    void sidecarFitsTheToolsLimit_data()
    {
        QTest::addColumn<QVeltraSectionMap>("sections");
        QTest::addColumn<int>("notes");
        QVeltraSectionMap base;
        base["ACQUISITION"]["FileBIN"] = "/images/b.tif";
        base["ACQUISITION"]["Energy"] = "41000";
        base["PATIENT"]["Name"] = "Mme Anne Test";
        base["SENSOR"]["Type"] = "KRX-S2";
        QTest::newRow("ordinary") << base << 0;

        QVeltraSectionMap longName = base;
        longName["DOCTOR"]["Name"] = QString(5000, 'x'); // cut although the whole would fit
        QTest::newRow("long practitioner") << longName << 1;

        QVeltraSectionMap driverValue = base;
        driverValue["FLASH"]["Dump"] = QString(3 * 1024 * 1024, 'f');
        QTest::newRow("driver value of 3 M characters") << driverValue << 1;

        QVeltraSectionMap manyKeys = base;
        for (int i = 0; i < 3000; ++i)
            manyKeys["FLASH"][QString("K%1").arg(i)] = QString(1024, 'k');
        QTest::newRow("3000 keys of 1 K") << manyKeys << 11; // ten lines and a sum

        QVeltraSectionMap energy = base;
        energy["ACQUISITION"]["Energy"] = QString(3 * 1024 * 1024, '9');
        QTest::newRow("essential value") << energy << 1;

        QVeltraSectionMap section = base;
        section[QString(3 * 1024 * 1024, 'S')]["a"] = "b";
        QTest::newRow("section name") << section << 2; // its key, then itself

        QVeltraSectionMap surrogate = base;
        surrogate["PATIENT"]["Name"] = QString(SidecarLimits::maxRecordField - 1, 'a') + QString::fromUtf8("😀");
        QTest::newRow("surrogate pair at the cut") << surrogate << 1;
    }
    void sidecarFitsTheToolsLimit()
    {
        QFETCH(QVeltraSectionMap, sections);
        QFETCH(int, notes);
        QVeltraSectionMap fitted = sections;
        const QStringList lines = SidecarLimits::fit(fitted);
        QCOMPARE(lines.size(), notes);
        const QString text = QVeltraHelper::writeIni(fitted);
        QCOMPARE(SidecarLimits::nftBytes(fitted), qint64(AcquisitionWriter::nftBytes(text).size()));
        QVERIFY(SidecarLimits::nftBytes(fitted) <= SidecarLimits::maxBytes);
        if (notes == 0)
            QCOMPARE(fitted, sections);
        // What the module and the tool read stays.
        QCOMPARE(fitted["ACQUISITION"]["FileBIN"], sections["ACQUISITION"]["FileBIN"]);
        QCOMPARE(fitted["SENSOR"]["Type"], sections["SENSOR"]["Type"]);
        QVERIFY(text.isValidUtf16());
    }

    void unfinishedSetsFound()
    {
        QTemporaryDir images;
        const QString folder = images.path();
        const AcquisitionWriter::Result done = storeSet(folder);
        writeBytes(QDir(folder).filePath(done.baseName + ".NFO"), "x");
        const AcquisitionWriter::Result doneLower = storeSet(folder);
        writeBytes(QDir(folder).filePath(doneLower.baseName + ".nfo"), "x");
        const AcquisitionWriter::Result open1 = storeSet(folder);
        const AcquisitionWriter::Result open2 = storeSet(folder);
        const AcquisitionWriter::Result noRaw = storeSet(folder);
        QVERIFY(QFile::remove(noRaw.imagePath));
        // A link planted under a sidecar's name is no set of ours.
        QVERIFY(QFile::link(open1.nftPath, QDir(folder).filePath("planted.NFT")));
        writeBytes(QDir(folder).filePath("garbage.NFT"), "\xff\xfe\x00\xd8");

        const UnfinishedSets::Found found = UnfinishedSets::find(folder);
        for (const UnfinishedSets::Set& set : found.sets)
            QCOMPARE(set.sensorType, QString("KRX-S2"));
        QStringList expected{QFileInfo(open1.nftPath).fileName(), QFileInfo(open2.nftPath).fileName()};
        expected.sort();
        QCOMPARE(names(found.sets), expected);
        QCOMPARE(found.refused, 3);
        QVERIFY2(!found.refusals.filter(noRaw.baseName + ".tif: it does not exist").isEmpty(),
                 qPrintable(found.refusals.join('\n')));
        QVERIFY(UnfinishedSets::find(QDir(folder).filePath("absent")).sets.isEmpty());
        // The complete sets' entries have served; the others stay.
        SetJournal::Entry entry;
        QVERIFY(!SetJournal().entry(done.baseName, &entry));
        QVERIFY(!SetJournal().entry(doneLower.baseName, &entry));
        QVERIFY(SetJournal().entry(open1.baseName, &entry));
        QCOMPARE(entry.nftDigest, SetJournal::digest(KrixTest::fileBytes(open1.nftPath)));
        QCOMPARE(entry.imageFolder, QDir(folder).absolutePath());
    }

    // In a folder the practice's group shares, a member of it can write an NFT
    // of their own or rewrite one of ours: only this user's sets, as written,
    // are taken.
    void ownSetsOnly_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("otherOwner"); // shows only when another user can own files
        QTest::addColumn<QString>("why");
        QTest::newRow("NFT of a group member, naming a set's image")
            << "plant" << false << "has no entry for it";
        QTest::newRow("our NFT rewritten in place") << "rewrite" << false << "no longer the NFT";
        QTest::newRow("our NFT replaced by a copy of a group member's")
            << "replace NFT" << true << "belongs to user 65534";
        QTest::newRow("our raw image replaced by a group member's")
            << "replace image" << true << "raw image";
        QTest::newRow("our raw image replaced by a link") << "link image" << false << "symbolic link";
        QTest::newRow("noted NFT naming another set's image") << "noted elsewhere" << false << "not the set's own image";
    }
    void ownSetsOnly()
    {
        QFETCH(QString, change);
        QFETCH(bool, otherOwner);
        QFETCH(QString, why);
        if (otherOwner && !SharedFolder::isRoot())
            QSKIP("only root can act as another member of the group");
        // Files a group member can rewrite, as a practice sets it up.
        SharedFolder::Umask groupWritable(002);
        QTemporaryDir images;
        const QString folder = images.path();
        share(folder);
        const AcquisitionWriter::Result other = storeSet(folder, "M Autre Patient");
        writeBytes(QDir(folder).filePath(other.baseName + ".NFO"), "x");
        const AcquisitionWriter::Result mine = storeSet(folder);
        const AcquisitionWriter::Result changed = storeSet(folder);
        QString nft = changed.nftPath;
        const QString name = QFileInfo(nft).fileName();
        const QString image = QFileInfo(changed.imagePath).fileName();
        if (change == "plant") {
            nft = QDir(folder).filePath(newSetName() + ".NFT");
            QVERIFY(SharedFolder::asGroupMember(folder, "cat > " + QFileInfo(nft).fileName() + " && touch -d '2 hours ago' "
                                              + QFileInfo(nft).fileName(),
                                  forgedNft("FORGED", "KRX-S2", other.imagePath)));
        } else if (change == "rewrite") {
            QVERIFY(SharedFolder::asGroupMember(folder, "cat > " + name, forgedNft("FORGED", "KRX-S2", changed.imagePath)));
        } else if (change == "replace NFT") {
            QVERIFY(SharedFolder::asGroupMember(folder, "cat " + name + " > copy && mv -f copy " + name));
        } else if (change == "replace image") {
            QVERIFY(SharedFolder::asGroupMember(folder, "cat " + QFileInfo(other.imagePath).fileName() + " > copy && mv -f copy " + image));
        } else if (change == "link image") {
            QVERIFY(SharedFolder::asGroupMember(folder, "ln -sf " + QFileInfo(other.imagePath).fileName() + " " + image));
        } else if (change == "noted elsewhere") {
            // Noted as the module notes its sets: only the image it names is wrong.
            nft = QDir(folder).filePath(newSetName() + ".NFT");
            const QByteArray bytes = forgedNft("Mme Anne Test", "KRX-S2", other.imagePath);
            writeBytes(nft, bytes);
            QVERIFY(SetJournal().add(QFileInfo(nft).completeBaseName(), folder, bytes));
        }

        const UnfinishedSets::Found found = UnfinishedSets::find(folder);
        QCOMPARE(names(found.sets).filter(QFileInfo(mine.nftPath).fileName()).size(), 1);
        QCOMPARE(names(found.sets).filter(QFileInfo(nft).fileName()).size(), 0);
        const QStringList refusal = found.refusals.filter(QDir::toNativeSeparators(nft));
        QCOMPARE(refusal.size(), 1);
        QVERIFY2(refusal.first().contains(why), qPrintable(refusal.first()));
        // Looked at again before its rebuild would start, it is still refused.
        QVERIFY(!UnfinishedSets::isOwnSet(nft, SetJournal()));
        QVERIFY(UnfinishedSets::isOwnSet(mine.nftPath, SetJournal()));
    }

    // A thousand sets planted by a group member, each naming a sensor type of
    // its own: none is rebuilt, no calibration folder is made for any, one line
    // of the log says how many; the user's own set killed beside them is
    // still completed.
    void plantedSetsMakeNoFolder()
    {
        QTemporaryDir images;
        const QString folder = images.path();
        share(folder);
        const AcquisitionWriter::Result other = storeSet(folder, "M Autre Patient");
        writeBytes(QDir(folder).filePath(other.baseName + ".NFO"), "x");
        const AcquisitionWriter::Result mine = storeSet(folder);
        QVERIFY(setAge(mine.nftPath, 3600));
        for (int i = 0; i < 1000; ++i) {
            const QString nft = QDir(folder).filePath(newSetName() + ".NFT");
            writeBytes(nft, forgedNft("FORGED", QString("Planted-%1").arg(i), other.imagePath));
            if (SharedFolder::isRoot())
                QVERIFY(giveAway(nft));
            QVERIFY(setAge(nft, 7200));
        }
        const QDir calibrations(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/VELTRA/KRIX");
        const QStringList before = calibrations.entryList(QDir::Dirs | QDir::NoDotAndDotDot);

        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        QStringList advanced;
        connect(&launcher, &RebuildLauncher::logAdvancedLine, [&](const QString& line) { advanced << line; });
        const QString ran = m_dir.filePath("planted-runs");
        launcher.setProgram(script("records.sh", "echo \"$*\" >> '" + ran + "'"));
        QSignalSpy done(&launcher, &RebuildLauncher::recoveryDone);
        launcher.completeUnfinished(store(), folder);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(launcher.running(), 0, 10000);

        QCOMPARE(w.exits, QList<int>{0});
        const QByteArray runs = KrixTest::fileBytes(ran);
        QCOMPARE(runs.count('\n'), 1);
        QVERIFY2(runs.contains("/N " + QFileInfo(mine.nftPath).absoluteFilePath().toUtf8() + " "), runs.constData());
        const QStringList after = calibrations.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY2(after.filter("Planted-").isEmpty(), qPrintable(after.join(' ')));
        QVERIFY2(after.size() <= before.size() + 1, qPrintable(after.join(' ')));
        const QStringList refusedLines = w.lines.filter("left alone");
        QCOMPARE(refusedLines.size(), 1);
        QVERIFY2(refusedLines.first().contains("1000 set(s)"), qPrintable(refusedLines.first()));
        QCOMPARE(advanced.filter("Left alone: ").size(), UnfinishedSets::maxNamedRefusals + 1);
        QVERIFY(!advanced.filter("Left alone: 980 more.").isEmpty());
        QVERIFY2(!w.lines.filter("1 set(s) in").filter("they are rebuilt").isEmpty(), qPrintable(w.lines.join('\n')));
    }

    // What a writer killed midway leaves in the image folder goes once it is
    // certainly ours and certainly abandoned; nothing else is touched.
    void staleTemporaries_data()
    {
        QTest::addColumn<QString>("kind");      // "temporary", "link", "scratch", "scratch with a folder"
        QTest::addColumn<QString>("finalName"); // what the temporary file stood for
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<int>("age");           // seconds
        QTest::addColumn<bool>("removed");
        const QString set = newSetName();
        QTest::newRow("own, two hours old") << "temporary" << set + "_8bit.bmp" << false << 7200 << true;
        QTest::newRow("own raw image, two hours old") << "temporary" << set + ".tif" << false << 7200 << true;
        QTest::newRow("own, ten minutes old") << "temporary" << set + ".tif" << false << 600 << false;
        QTest::newRow("another user's") << "temporary" << set + ".tif" << true << 7200 << false;
        QTest::newRow("a link") << "link" << set + ".tif" << false << 7200 << false;
        QTest::newRow("no set's file") << "temporary" << "notes.txt" << false << 7200 << false;
        QTest::newRow("DICOM scratch folder") << "scratch" << QString() << false << 7200 << true;
        QTest::newRow("DICOM scratch folder, young") << "scratch" << QString() << false << 600 << false;
        QTest::newRow("DICOM scratch folder of another user") << "scratch" << QString() << true << 7200 << false;
        QTest::newRow("scratch folder holding a folder") << "scratch with a folder" << QString() << false << 7200 << false;
    }
    void staleTemporaries()
    {
        QFETCH(QString, kind);
        QFETCH(QString, finalName);
        QFETCH(bool, otherOwner);
        QFETCH(int, age);
        QFETCH(bool, removed);
        if (otherOwner && !SharedFolder::isRoot())
            QSKIP("only root can give a file to another user");
        QTemporaryDir images;
        const QString folder = images.path();
        const QDir dir(folder);
        QString name = ".krixdicom-Ab12Cd";
        if (!finalName.isEmpty()) {
            // The very name SafeFile draws.
            SafeFile drawn(dir.filePath(finalName));
            QVERIFY(drawn.open());
            name = QFileInfo(drawn.temporaryPath()).fileName();
            drawn.discard();
        }
        const QString path = dir.filePath(name);
        const QString target = m_dir.filePath("link-target");
        if (kind == "temporary") {
            writeBytes(path, "half an image");
        } else if (kind == "link") {
            writeBytes(target, "someone's file");
            QVERIFY(setAge(target, 7200));
            QVERIFY(QFile::link(target, path));
        } else {
            QVERIFY(dir.mkdir(name));
            writeBytes(path + "/object.dcm", "half an object");
            if (kind == "scratch with a folder")
                QVERIFY(dir.mkdir(name + "/inner"));
        }
        if (otherOwner)
            QVERIFY(giveAway(path));
        QVERIFY(setAge(path, age));

        QCOMPARE(UnfinishedSets::removeStaleTemporaries(folder), removed ? 1 : 0);
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
        if (kind == "link")
            QCOMPARE(KrixTest::fileBytes(target), QByteArray("someone's file"));
    }

    // The rebuild tool's output file of a run that ended goes (a module
    // killed before it could read it leaves it behind); of a run still going,
    // or of anyone else, it stays.
    void endedOutputs_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("removed");
        QTest::newRow("run ended") << "ended" << true;
        QTest::newRow("run still going") << "in use" << false;
        QTest::newRow("made a moment ago") << "young" << false;
        QTest::newRow("this module's own run") << "kept" << false;
        QTest::newRow("another user's") << "other" << false;
        QTest::newRow("a link") << "link" << false;
    }
    void endedOutputs()
    {
        QFETCH(QString, state);
        QFETCH(bool, removed);
        if (state == "other" && !SharedFolder::isRoot())
            QSKIP("only root can give a file to another user");
        QTemporaryDir temp;
        // Named as the launcher names them.
        QTemporaryFile made(QDir(temp.path()).filePath(QFileInfo(RebuildLauncher::outputFileTemplate()).fileName()));
        made.setAutoRemove(false);
        QVERIFY(made.open());
        made.write("KRIXRbld: warning: a line\n");
        made.close();
        const QString path = made.fileName();
        QVERIFY(RebuildLauncher::isOutputFileName(QFileInfo(path).fileName()));
        const QString target = m_dir.filePath("output-target");
        if (state == "link") {
            writeBytes(target, "someone's file");
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(target, path));
        }
        if (state == "other")
            QVERIFY(giveAway(path));
        QVERIFY(setAge(path, state == "young" ? 10 : 600));
        int holder = -1;
        if (state == "in use") {
            holder = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
            QVERIFY(Platform::markOutputInUse(holder));
        }
        const QStringList keep = state == "kept" ? QStringList{path} : QStringList();

        QCOMPARE(RebuildLauncher::removeEndedOutputs(temp.path(), keep), removed ? 1 : 0);
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
        if (state == "link")
            QCOMPARE(KrixTest::fileBytes(target), QByteArray("someone's file"));
        if (holder >= 0) {
            // Its run has ended.
            ::close(holder);
            QCOMPARE(RebuildLauncher::removeEndedOutputs(temp.path()), 1);
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // The real tool marks the output file it is given in use until it ends,
    // however long it shows its thumbnail after writing its files.
    void toolMarksItsOutputInUse()
    {
        const QString tool = KrixTest::binDir() + "/KRIXRbld";
        if (!QFile::exists(tool))
            QSKIP("the rebuild tool is not built");
        QTemporaryDir images;
        QTemporaryDir temp;
        const AcquisitionWriter::Result set = storeSet(images.path());
        QTemporaryFile output(QDir(temp.path()).filePath(QFileInfo(RebuildLauncher::outputFileTemplate()).fileName()));
        output.setAutoRemove(false);
        QVERIFY(output.open());
        output.close();
        QProcess run;
        run.setProgram(tool);
        run.setArguments({"/rb", "/P2", "/Tx", "300", "/Ty", "200", "/OutB", "0", "/OutR", "0", "/Out8", "3",
                          "/Out16", "0", "/OutN", "0", "/N", set.nftPath});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A screen without a machine's display (Qt's VNC server): the
        // thumbnail shows for its seconds, after the files are written.
        env.insert("QT_QPA_PLATFORM", "vnc:size=640x480");
        env.insert("DISPLAY", ":65001");
        run.setProcessEnvironment(env);
        run.setStandardOutputFile(output.fileName());
        run.start();
        QVERIFY(run.waitForStarted(10000));
        const QString nfo = QDir(images.path()).filePath(set.baseName + ".NFO");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(nfo) || run.state() == QProcess::NotRunning, 30000);
        QVERIFY(QFile::exists(nfo));
        // Its files are written; the thumbnail still shows for seconds.
        QCOMPARE(run.state(), QProcess::Running);
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        QCOMPARE(RebuildLauncher::removeEndedOutputs(temp.path(), {}, later), 0);
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(RebuildLauncher::removeEndedOutputs(temp.path(), {}, later), 1);
        QVERIFY(!QFile::exists(output.fileName()));
    }

    // A set kept aside while the image folder failed, and stored there later,
    // is noted as the writer notes its sets: it is this user's own.
    void keptSetStoredLaterIsOwn()
    {
        QTemporaryDir images;
        AcquisitionWriter::Context c;
        c.imageFolder = "/proc/self"; // nothing can be created there
        const AcquisitionWriter::Result failed = AcquisitionWriter(c).write(gray16(40, 30), QImage(),
                                                                            "[SENSOR]\r\nType=KRX-S2\r\n");
        QVERIFY(!failed.stored());
        const AcquisitionRecovery recovery(m_dir.filePath("kept"));
        QVERIFY(recovery.keep(failed, gray16(40, 30), QImage(), images.path(), 0).ok);
        const AcquisitionRecovery::Outcome outcome = recovery.completePending();
        QCOMPARE(outcome.completed.size(), 1);
        const UnfinishedSets::Found found = UnfinishedSets::find(images.path());
        QCOMPARE(names(found.sets), QStringList{QFileInfo(outcome.completed.first().nftPath).fileName()});
    }

    // A journal that cannot be written loses no image: the set is stored and
    // the log says that a later start would not complete it.
    void unwritableJournalKeepsTheSet()
    {
        const QString folder = SetJournal::defaultFolder();
        QDir(folder).removeRecursively();
        writeBytes(folder, "not a folder");
        QTemporaryDir images;
        const AcquisitionWriter::Result set = storeSet(images.path());
        QFile::remove(folder);
        QVERIFY(set.stored());
        QVERIFY2(!set.notes.filter("could not be noted").isEmpty(), qPrintable(set.notes.join('\n')));
        QVERIFY(UnfinishedSets::find(images.path()).sets.isEmpty());
    }

    // The journal's folder is the user's alone, and stays small: the oldest
    // entries beyond the count go, and those older than the age.
    void journalStaysBounded()
    {
        QTemporaryDir root;
        const SetJournal journal(root.filePath("Sets"));
        const QString first = newSetName();
        QVERIFY(journal.add(first, "/images", "nft bytes"));
        QCOMPARE(SharedFolder::modeOf(journal.folder()) & 0777, mode_t(0700));
        SetJournal::Entry entry;
        QVERIFY(journal.entry(first, &entry));
        QCOMPARE(entry.nftDigest, SetJournal::digest("nft bytes"));
        const QString firstPath = QDir(journal.folder()).filePath(first + ".set");
        QVERIFY(setAge(firstPath, 91 * 24 * 3600));
        QStringList newest;
        for (int i = 0; i < SetJournal::maxEntries + 5; ++i) {
            const QString name = newSetName();
            QVERIFY(QFile::copy(firstPath, QDir(journal.folder()).filePath(name + ".set")));
            QVERIFY(setAge(QDir(journal.folder()).filePath(name + ".set"), 60 + i));
            if (i < SetJournal::maxEntries)
                newest << name;
        }
        journal.prune();
        const QHash<QString, SetJournal::Entry> left = journal.entries();
        QCOMPARE(left.size(), SetJournal::maxEntries);
        for (const QString& name : newest)
            QVERIFY2(left.contains(name), qPrintable(name));
    }

    // At start: the folder's unfinished sets are rebuilt by the real tool, a few
    // at a time, once; sets the module starts itself meanwhile are not doubled,
    // and sets written a moment ago (a run of the module of before may still
    // work on them) only once they have settled.
    void unfinishedSetsCompleted()
    {
        const QString tool = KrixTest::binDir() + "/KRIXRbld";
        if (!QFile::exists(tool))
            QSKIP("the rebuild tool is not built");
        QTemporaryDir images;
        QStringList bases;
        for (int i = 0; i < 5; ++i)
            bases << storeSet(images.path()).baseName;
        // Three of them were left by a module killed an hour ago.
        QStringList old;
        for (int i = 2; i < 5; ++i) {
            QFile nft(QDir(images.path()).filePath(bases[i] + ".NFT"));
            QVERIFY(nft.open(QIODevice::ReadWrite));
            QVERIFY(nft.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
            old << QDir::toNativeSeparators(nft.fileName());
        }
        RebuildLauncher launcher;
        launcher.setSettleTime(2000);
        Watched w;
        watch(launcher, w);
        launcher.setProgram(tool);
        int most = 0;
        connect(&launcher, &RebuildLauncher::logLine, [&] { most = qMax(most, launcher.running()); });
        QSignalSpy done(&launcher, &RebuildLauncher::recoveryDone);
        // One of them is this run's own, already on its way.
        launcher.start(store(), QDir(images.path()).filePath(bases.first() + ".NFT"), "KRX-S2");
        launcher.completeUnfinished(store(), images.path());
        launcher.completeUnfinished(store(), images.path());
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(launcher.running(), 0, 10000);
        QCOMPARE(w.exits, QList<int>({0, 0, 0, 0, 0}));
        QVERIFY(most <= 1 + RebuildLauncher::maxRecoveryRuns);
        for (const QString& base : bases)
            QVERIFY2(QFile::exists(QDir(images.path()).filePath(base + ".NFO")), qPrintable(base));
        QVERIFY2(!w.lines.filter("4 set(s)").isEmpty(), qPrintable(w.lines.join('\n')));
        const QStringList started = w.lines.filter("Rebuilding the unfinished set");
        QCOMPARE(started.size(), 4);
        // The old ones first, the fresh one once settled.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(old.contains(started[i].section(' ', 4).chopped(1)), qPrintable(started[i]));
        // Complete now: their entries went with the runs' ends.
        for (const QString& base : bases) {
            SetJournal::Entry entry;
            QVERIFY2(!SetJournal().entry(base, &entry), qPrintable(base));
        }
    }

    // The count follows the folder through deletion and re-creation, and a
    // hand-over to another folder, one that is only made later included.
    void nfoWatcherFollowsTheFolder()
    {
        QTemporaryDir root;
        const QString first = root.filePath("first");
        const QString second = root.filePath("second");
        QVERIFY(QDir().mkpath(first));
        writeBytes(first + "/a.NFO", "x");
        NfoWatcher watcher;
        watcher.setFolder(first);
        watcher.start();
        QTRY_COMPARE(watcher.count(), 1);
        writeBytes(first + "/b.NFO", "x");
        QTRY_COMPARE(watcher.count(), 2);

        QVERIFY(QDir(first).removeRecursively());
        QTRY_COMPARE(watcher.count(), 0);
        QVERIFY(QDir().mkpath(first));
        writeBytes(first + "/c.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 1, 5000);
        writeBytes(first + "/d.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 2, 5000);
        QVERIFY(watcher.isWatching());

        watcher.setFolder(second); // not there yet
        QTRY_COMPARE(watcher.count(), 0);
        QVERIFY(QDir().mkpath(second));
        writeBytes(second + "/e.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 1, 5000);
        writeBytes(first + "/f.NFO", "x"); // the folder of before no longer counts
        writeBytes(second + "/g.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 2, 5000);
        QTest::qWait(300);
        QCOMPARE(watcher.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRebuildLauncher)
#include "tst_rebuildlauncher.moc"
