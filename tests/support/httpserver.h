#pragma once
// A small HTTP server on a free port of 127.0.0.1, answering in the test's
// own thread (the client under test runs a local event loop while it
// waits), and Debian's tinyproxy run as a private HTTP proxy.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

namespace vmtest {

class HttpServer {
public:
    struct Response {
        Response(int status = 200, QByteArray body = {}, QByteArray headers = {}, bool answer = true)
            : status(status), body(std::move(body)), headers(std::move(headers)), answer(answer)
        {
        }
        int status;
        QByteArray body;
        QByteArray headers;     // extra header lines, each ended by CR LF
        bool answer;            // false: the connection stays open, silent
    };

    HttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    quint16 port() const { return m_server.serverPort(); }
    // "127.0.0.1:<port>", the form the update server's host setting takes.
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    void serve(const QByteArray &path, Response response) { m_routes[path] = std::move(response); }

    // The heads of the requests received, oldest first.
    QList<QByteArray> requests;
    // Called as each request arrives, before it is answered.
    std::function<void()> onRequest;

private:
    void accept()
    {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                *buffer += s->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                buffer->clear();
                requests << head;
                if (onRequest)
                    onRequest();
                answer(s, head);
            });
        }
    }

    void answer(QTcpSocket *s, const QByteArray &head)
    {
        // "GET /path HTTP/1.1", or the absolute form a proxy may pass on.
        QByteArray path = head.split('\n').value(0).split(' ').value(1);
        if (path.startsWith("http://"))
            path = path.mid(path.indexOf('/', 7));
        const auto route = m_routes.constFind(path);
        const Response r = route != m_routes.constEnd() ? *route : Response(404, "not found");
        if (!r.answer)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Other") + "\r\n" +
                 "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(r.body.size()) +
                 "\r\nConnection: close\r\n" + r.headers + "\r\n" + r.body);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QByteArray, Response> m_routes;
};

// A port nobody listens on right now.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// tinyproxy with a configuration, log and pid file of its own, on a free
// port of 127.0.0.1, stopped when the object goes.
class TinyProxy {
public:
    // False (with the reason in error) when it is not installed or did not start.
    bool start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"),
                                                               {"/usr/bin", "/usr/sbin", "/usr/local/bin"});
        if (program.isEmpty()) {
            error = "tinyproxy is not installed (scripts/install-deps.sh installs it)";
            return false;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = freePort();
            const QString conf = m_dir.filePath("tinyproxy.conf");
            QFile f(conf);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            f.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nAllow 127.0.0.1\nMaxClients 20\n"
                                   "LogFile \"%2\"\nPidFile \"%3\"\nLogLevel Info\n")
                        .arg(m_port)
                        .arg(m_dir.filePath("tinyproxy.log"), m_dir.filePath("tinyproxy.pid"))
                        .toUtf8());
            f.close();
            m_process.setProcessChannelMode(QProcess::MergedChannels);
            m_process.start(program, {"-d", "-c", conf});
            if (m_process.waitForStarted(5000) && listening())
                return true;
            stop();
        }
        error = "tinyproxy did not start: " + QString::fromUtf8(m_process.readAll());
        return false;
    }

    ~TinyProxy() { stop(); }

    quint16 port() const { return m_port; }
    QString error;

private:
    bool listening()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && m_process.state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            if (probe.waitForConnected(200))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace vmtest
