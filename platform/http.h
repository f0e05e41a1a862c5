#pragma once
// An HTTP GET that blocks its caller, through an optional HTTP proxy, with
// status events along the way (Qt Network underneath).
//
// get() runs a local event loop until the reply is in, the time-out passes
// or the application quits, so timers and clicks are still handled while it
// waits: a caller that must not run twice guards itself. Only a reply with
// status 200 whose body arrived whole counts as success; anything else (an
// error page, a time-out, a refused connection, a body over the size limit)
// is a failure with a reason.

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <string>

class QNetworkAccessManager;

namespace vm::http {

// What happens during a request, in the order it happens.
enum class Event {
    HostResolved,       // the host we connect to (the proxy, if any) has an address
    InvalidHost,        // that host has no address, or the URL has no valid host
    Connect,            // connected: the request is going out
    PacketSent,         // the request went out
    Status,             // the status line and headers arrived
    Redirect,           // the server sent us elsewhere; followed when no less safe
    PacketRecvd,        // part of the body arrived
    ConnectionFailed,   // refused, reset, timed out, or the proxy failed
    Disconnect,         // the exchange is over
    Success,            // status 200, body complete
    Failure,            // any other outcome
};

struct Result {
    bool ok = false;
    int status = 0;       // HTTP status of the last reply; 0 when none came
    std::string body;     // the body's bytes, only when ok
    bool tooLarge = false;  // failed because the body was over the size limit: the server did answer
    QString error;        // why it failed (for logs; the caller words its own message)
};

class Client : public QObject {
    Q_OBJECT
public:
    explicit Client(QObject *parent = nullptr);
    ~Client() override;

    // An empty host means no proxy at all (the system's proxy settings
    // and the environment are not consulted).
    void setProxy(const QString &host, quint16 port);
    // The whole request, host lookup included, must end within ms.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }
    // A longer body is a failure; the download stops there.
    void setMaxBodySize(qint64 bytes) { m_maxBody = bytes; }
    qint64 maxBodySize() const { return m_maxBody; }

    Result get(const QUrl &url);

signals:
    void event(vm::http::Event e);

private:
    std::unique_ptr<QNetworkAccessManager> m_nam;
    QString m_proxyHost;
    quint16 m_proxyPort = 0;
    int m_timeoutMs = 5000;
    qint64 m_maxBody = 64 * 1024;
};

} // namespace vm::http
