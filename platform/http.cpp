/*
 * Performs one blocking GET. get() checks the URL, looks up the host itself (the proxy when one is
 * set) with QHostInfo, then sends the request through the client's QNetworkAccessManager. It waits
 * in a local QEventLoop that is quit by the lookup callback, the reply's finished signal or the
 * single deadline timer. Every handler is connected with a local QObject as its context, so none
 * outlives the call. Progress goes out through the event signal, and the outcome is gathered in a
 * Result, where fail() clears the body and sets the reason.
 */
#include "platform/http.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vm::http {

namespace {

bool isHostError(QNetworkReply::NetworkError e)
{
    // A name that could not be resolved, for the server or for the proxy; the errorOccurred
    // handler reports these as InvalidHost.
    return e == QNetworkReply::HostNotFoundError || e == QNetworkReply::ProxyNotFoundError;
}

// Errors of the connection itself, as opposed to a reply we did not want.
bool isConnectionError(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

} // namespace

Client::Client(QObject *parent) : QObject(parent), m_nam(std::make_unique<QNetworkAccessManager>())
{
    // Sets NoProxy explicitly, so the manager does not start from its default proxy choice.
    setProxy(QString(), 0);
}

Client::~Client() = default;

void Client::setProxy(const QString &host, quint16 port)
{
    m_proxyHost = host;
    m_proxyPort = port;
    if (host.isEmpty())
        m_nam->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        m_nam->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port));
}

Result Client::get(const QUrl &url)
{
    Result result;
    // Captures result by reference and returns a copy, so a status set before the call is kept.
    // Failure is emitted after whatever event the caller already sent.
    auto fail = [&](const QString &why) {
        result.ok = false;
        result.body.clear();
        result.error = why;
        emit event(Event::Failure);
        return result;
    };

    // A URL with no host, such as a relative path, stops here before any lookup: InvalidHost, then
    // Failure.
    if (!url.isValid() || url.host().isEmpty()) {
        emit event(Event::InvalidHost);
        return fail(QStringLiteral("invalid address: %1").arg(url.toString()));
    }

    // Every connection made below ends with scope, so nothing fires into
    // this frame after it returns.
    QObject scope;
    QEventLoop loop;
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &scope, [&] {
        timedOut = true;
        loop.quit();
    });
    // One deadline covers both the lookup and the transfer, so time spent resolving is taken from
    // the time left for the reply.
    deadline.start(m_timeoutMs);
    const QString timeoutText = QStringLiteral("no reply within %1 ms").arg(m_timeoutMs);

    // The host we connect to: the proxy when there is one.
    const QString connectTo = m_proxyHost.isEmpty() ? url.host() : m_proxyHost;
    QHostInfo host;
    bool looked = false;
    const int lookup = QHostInfo::lookupHost(connectTo, &scope, [&](const QHostInfo &info) {
        host = info;
        looked = true;
        loop.quit();
    });
    // The check before exec() covers a callback that already ran before lookupHost() returned.
    if (!looked)
        loop.exec();
    // Still not looked up means the loop was quit by the deadline or by something else, which is
    // reported as cancelled.
    if (!looked) {
        QHostInfo::abortHostLookup(lookup);
        emit event(Event::ConnectionFailed);
        return fail(timedOut ? timeoutText : QStringLiteral("cancelled"));
    }
    // A lookup that succeeds but gives no address also counts as an invalid host.
    if (host.error() != QHostInfo::NoError || host.addresses().isEmpty()) {
        emit event(Event::InvalidHost);
        return fail(host.errorString());
    }
    emit event(Event::HostResolved);

    // A fresh connection for every request, so each one reports its own events.
    m_nam->clearConnectionCache();
    QNetworkRequest request(url);
    // Redirects are followed at most 5 times, and never to a less safe scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply> reply(m_nam->get(request));
    QNetworkReply *r = reply.get();

    bool tooLarge = false;
    // Aborts once, at the first size over the limit. The abort raises OperationCanceledError,
    // which tooLarge keeps from being reported as ConnectionFailed. With the default limit of
    // 65536, a Content-Length of 100000 stops the download as soon as the headers arrive.
    auto checkSize = [&](qint64 size) {
        if (size > m_maxBody && !tooLarge) {
            tooLarge = true;
            r->abort();
        }
    };
    connect(r, &QNetworkReply::requestSent, &scope, [&] {
        emit event(Event::Connect);
        emit event(Event::PacketSent);
    });
    connect(r, &QNetworkReply::metaDataChanged, &scope, [&] {
        emit event(Event::Status);
        checkSize(r->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(r, &QNetworkReply::redirected, &scope, [&](const QUrl &) { emit event(Event::Redirect); });
    connect(r, &QNetworkReply::readyRead, &scope, [&] {
        emit event(Event::PacketRecvd);
        // Nothing reads the reply before the end, so bytesAvailable() is the body received so far.
        checkSize(r->bytesAvailable());
    });
    connect(r, &QNetworkReply::errorOccurred, &scope, [&](QNetworkReply::NetworkError e) {
        if (isHostError(e))
            emit event(Event::InvalidHost);
        else if (isConnectionError(e) && !tooLarge)
            emit event(Event::ConnectionFailed);
    });
    connect(r, &QNetworkReply::finished, &scope, [&] { loop.quit(); });
    // After a time-out, or when the reply already finished, nothing more is waited for.
    if (!r->isFinished() && !timedOut)
        loop.exec();
    // A time-out, or the application is quitting.
    const bool finished = r->isFinished();
    if (!finished)
        r->abort();
    emit event(Event::Disconnect);

    // The status is read before any failure branch, so a too-large or failed reply still reports
    // the status that came; it is 0 when none did.
    result.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge) {
        result.tooLarge = true;
        return fail(QStringLiteral("reply larger than %1 bytes").arg(m_maxBody));
    }
    if (!finished)
        return fail(timedOut ? timeoutText : QStringLiteral("cancelled"));
    if (r->error() != QNetworkReply::NoError)
        return fail(r->errorString());
    if (result.status != 200)
        return fail(QStringLiteral("HTTP status %1").arg(result.status));
    const QByteArray body = r->readAll();
    // Checked again on the whole body, because a reply without Content-Length is only measured as
    // it arrives.
    if (body.size() > m_maxBody) {
        result.tooLarge = true;
        return fail(QStringLiteral("reply larger than %1 bytes").arg(m_maxBody));
    }
    // The copy is made with an explicit size, so zero bytes in the body are kept.
    result.body.assign(body.constData(), std::size_t(body.size()));
    result.ok = true;
    emit event(Event::Success);
    return result;
}

} // namespace vm::http
