#pragma once
// A private CUPS print service for tests: its own cupsd (run as root) with
// configuration, spool, logs and state in a fresh directory, listening on a
// free local port, with a PDF printer (Debian's cups-pdf backend and PPD)
// that writes each job into that directory. Two test runs at once never
// meet: each has its own directory, port and cups-pdf configuration. The
// test process is pointed at it (CUPS_SERVER, and a private HOME so that
// no lpoptions of the user chooses another printer); stop() (or the
// destructor) ends cupsd and removes everything made.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vmtest {

class CupsServer {
public:
    CupsServer() = default;
    CupsServer(const CupsServer &) = delete;
    CupsServer &operator=(const CupsServer &) = delete;
    ~CupsServer() { stop(); }

    // Why the service cannot run here (not root, no cupsd), or "".
    static QString unavailableReason()
    {
        if (::geteuid() != 0)
            return QStringLiteral("cupsd and the cups-pdf backend need root");
        for (const char *f : {"/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf",
                              "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"})
            if (!QFile::exists(QString::fromLatin1(f)))
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(f));
        return QString();
    }

    // Starts cupsd, with moreConfig (lines of cupsd.conf) after its own
    // settings; false with error() set when it does not come up.
    bool start(const QString &moreConfig = QString())
    {
        removeLeftovers();
        m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vmcups-%1-XXXXXX").arg(::getpid()));
        if (!m_dir->isValid())
            return fail(QStringLiteral("no temporary directory"));
        const QString d = m_dir->path();
        // cupsd runs filters as lp: they must reach the spool and the temp dir.
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char *sub : {"root/ppd", "root/ssl", "spool", "tmp", "cache", "state", "log", "out", "pdfspool",
                                "home"})
            QDir().mkpath(d + "/" + sub);
        ::chmod((d + "/tmp").toLocal8Bit().constData(), 01777);
        ::chmod((d + "/pdfspool").toLocal8Bit().constData(), 01777);

        // The backend reads /etc/cups/cups-pdf-<name>.conf for cups-pdf:/<name>;
        // the name is ours alone (the directory's, with our process id).
        m_backendName = QStringLiteral("vmtest-%1-%2").arg(::getpid()).arg(QDir(d).dirName().section('-', 2));
        if (!writeFile(backendConfigPath(), QStringLiteral("Out %1/out\nSpool %1/pdfspool\nLog %1/log\n"
                                                           "LogType 3\nGrp root\n")
                                                .arg(d)))
            return fail(QStringLiteral("cannot write ") + backendConfigPath());

        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = freePort();
            writeFile(d + "/root/cupsd.conf",
                      QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                     "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                     "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n")
                              .arg(m_port)
                          + moreConfig);
            writeFile(d + "/root/cups-files.conf",
                      QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                     "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                     "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nSystemGroup root\n"
                                     "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                          .arg(d));
            m_cupsd = std::make_unique<QProcess>();
            // cupsd ends with the test even when the test dies.
            m_cupsd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
            m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
            m_cupsd->start(QStringLiteral("/usr/sbin/cupsd"),
                           {QStringLiteral("-f"), QStringLiteral("-c"), d + "/root/cupsd.conf", QStringLiteral("-s"),
                            d + "/root/cups-files.conf"});
            if (!m_cupsd->waitForStarted(10000))
                return fail(QStringLiteral("cupsd did not start"));
            pointClientHere();
            if (waitUntil([this] { return run({QStringLiteral("lpstat"), QStringLiteral("-r")}).contains("is running"); },
                          10000))
                return true;
            stopDaemon();   // the port was taken in between: try another
        }
        return fail(QStringLiteral("cupsd did not answer: ") + log());
    }

    // Adds a queue printing into outDir() through cups-pdf, as the default
    // printer when makeDefault. Extra lpadmin options may follow (-o name=value).
    bool addPdfQueue(const QString &name, bool makeDefault, const QStringList &options = {})
    {
        // pdftocairo makes the PostScript step, so the PDF keeps its text for
        // pdftotext (ghostscript's ps2write would turn it into Type 3 glyphs).
        QStringList args{QStringLiteral("lpadmin"), QStringLiteral("-p"), name, QStringLiteral("-E"),
                         QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + m_backendName,
                         QStringLiteral("-P"), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                         QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")};
        args += options;
        if (!runOk(args))
            return false;
        return !makeDefault || runOk({QStringLiteral("lpadmin"), QStringLiteral("-d"), name});
    }

    // The PDF of the next finished job, waiting up to timeoutMs.
    std::optional<QString> waitForPdf(int timeoutMs = 60000)
    {
        QString found;
        waitUntil(
            [&] {
                const QStringList pdfs = QDir(outDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
                for (const QString &f : pdfs)
                    if (!m_seen.contains(f) && run({QStringLiteral("lpstat"), QStringLiteral("-o")}).trimmed().isEmpty()) {
                        found = f;
                        return true;
                    }
                return false;
            },
            timeoutMs);
        if (found.isEmpty())
            return std::nullopt;
        m_seen << found;
        return outDir() + "/" + found;
    }

    // The states a doctor's printer can be in: not taking jobs (cupsreject)
    // and taking them again, stopped with its jobs held in its queue
    // (cupsdisable) and started again, gone (lpadmin -x). False with error()
    // set when the command failed.
    bool rejectJobs(const QString &queue, const QString &reason)
    {
        return runOk({QStringLiteral("cupsreject"), QStringLiteral("-r"), reason, queue});
    }
    bool acceptJobs(const QString &queue) { return runOk({QStringLiteral("cupsaccept"), queue}); }
    bool stopQueue(const QString &queue, const QString &reason)
    {
        return runOk({QStringLiteral("cupsdisable"), QStringLiteral("-r"), reason, queue});
    }
    bool startQueue(const QString &queue) { return runOk({QStringLiteral("cupsenable"), queue}); }
    bool removeQueue(const QString &queue) { return runOk({QStringLiteral("lpadmin"), QStringLiteral("-x"), queue}); }
    // The service hung: its port still takes connections, but it answers
    // nothing until woken.
    bool hang() { return signalDaemon(SIGSTOP); }
    bool wake() { return signalDaemon(SIGCONT); }
    // The jobs not yet printed, one line each (lpstat -o).
    QStringList waitingJobs() const
    {
        return run({QStringLiteral("lpstat"), QStringLiteral("-o")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Every job the service was given, finished ones too, in the order
    // they came: its state and the copies it asked for.
    struct Job {
        int id;
        ipp_jstate_t state;
        int copies;   // 1 when the job did not say
    };
    std::vector<Job> jobs() const
    {
        cups_job_t *list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
        std::vector<Job> out;
        for (int i = 0; i < n; ++i)
            out.push_back({list[i].id, list[i].state, copiesOf(list[i].id)});
        cupsFreeJobs(n, list);
        std::sort(out.begin(), out.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
        return out;
    }
    // The PDFs the queues have written so far.
    int pdfCount() const { return int(QDir(outDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }

    QString outDir() const { return m_dir ? m_dir->path() + "/out" : QString(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString error() const { return m_error; }
    // The scheduler's and the backend's logs, for a failure message.
    QString log() const
    {
        QString all;
        for (const QString &f : QDir(m_dir->path() + "/log").entryList(QDir::Files)) {
            QFile file(m_dir->path() + "/log/" + f);
            if (file.open(QIODevice::ReadOnly))
                all += "== " + f + "\n" + QString::fromLocal8Bit(file.readAll().right(4000));
        }
        return all;
    }

    void stop()
    {
        stopDaemon();
        if (!m_backendName.isEmpty())
            QFile::remove(backendConfigPath());
        m_backendName.clear();
        m_dir.reset();
        if (m_pointed) {
            restoreEnv("CUPS_SERVER", m_oldServer);
            restoreEnv("HOME", m_oldHome);
            cupsSetServer(nullptr);
            m_pointed = false;
        }
    }

    // Runs a CUPS client command against this service; its output.
    QString run(const QStringList &cmd) const
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(cmd.first(), cmd.mid(1));
        p.waitForFinished(30000);
        m_lastExit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }

private:
    static int copiesOf(int job)
    {
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(job).toLatin1();
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "copies");
        ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        ipp_attribute_t *copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER);
        const int n = copies ? ippGetInteger(copies, 0) : 1;
        ippDelete(response);
        return n;
    }

    bool runOk(const QStringList &cmd)
    {
        const QString out = run(cmd);
        if (m_lastExit != 0)
            return fail(cmd.join(' ') + ": " + out);
        return true;
    }

    void pointClientHere()
    {
        if (!m_pointed) {
            m_oldServer = envValue("CUPS_SERVER");
            m_oldHome = envValue("HOME");
            m_pointed = true;
        }
        qputenv("CUPS_SERVER", address().toLocal8Bit());
        qputenv("HOME", (m_dir->path() + "/home").toLocal8Bit());
        // libcups keeps the server it read first; tell it anew.
        cupsSetServer(address().toLocal8Bit().constData());
    }

    static std::optional<QByteArray> envValue(const char *name)
    {
        if (!qEnvironmentVariableIsSet(name))
            return std::nullopt;
        return qgetenv(name);
    }

    static void restoreEnv(const char *name, const std::optional<QByteArray> &old)
    {
        if (old)
            qputenv(name, *old);
        else
            qunsetenv(name);
    }

    bool signalDaemon(int sig)
    {
        if (!m_cupsd || m_cupsd->state() != QProcess::Running)
            return fail(QStringLiteral("cupsd is not running"));
        if (::kill(pid_t(m_cupsd->processId()), sig) != 0)
            return fail(QStringLiteral("cannot signal cupsd"));
        return true;
    }

    void stopDaemon()
    {
        if (m_cupsd && m_cupsd->state() != QProcess::NotRunning) {
            signalDaemon(SIGCONT);   // a hung one must hear the end
            m_cupsd->terminate();
            if (!m_cupsd->waitForFinished(10000))
                m_cupsd->kill(), m_cupsd->waitForFinished(5000);
        }
        m_cupsd.reset();
    }

    QString backendConfigPath() const { return QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_backendName); }

    // What runs that were killed left behind (their process is gone): the
    // backend's configuration and the private directory.
    static void removeLeftovers()
    {
        auto dead = [](const QString &pidText) {
            const int pid = pidText.toInt();
            return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
        };
        const QDir etc(QStringLiteral("/etc/cups"));
        for (const QString &f : etc.entryList({QStringLiteral("cups-pdf-vmtest-*.conf")}, QDir::Files))
            if (dead(f.section('-', 3, 3)))
                QFile::remove(etc.filePath(f));
        const QDir tmp(QStringLiteral("/tmp"));
        for (const QString &d : tmp.entryList({QStringLiteral("vmcups-*-*")}, QDir::Dirs))
            if (dead(d.section('-', 1, 1)))
                QDir(tmp.filePath(d)).removeRecursively();
    }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    static bool writeFile(const QString &path, const QString &content)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content.toUtf8()) == content.toUtf8().size();
    }

    template <typename Pred>
    static bool waitUntil(Pred pred, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            if (pred())
                return true;
            QThread::msleep(100);
        }
        return pred();
    }

    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_cupsd;
    QString m_backendName;
    QString m_error;
    QStringList m_seen;
    quint16 m_port = 0;
    bool m_pointed = false;
    std::optional<QByteArray> m_oldServer, m_oldHome;
    mutable int m_lastExit = 0;
};

// A test with its own print service, skipped where none can run.
class CupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString why = CupsServer::unavailableReason(); !why.isEmpty())
            GTEST_SKIP() << "no private print service: " << why.toStdString();
        ASSERT_TRUE(cups.start()) << cups.error().toStdString();
    }

    CupsServer cups;
};

} // namespace vmtest
