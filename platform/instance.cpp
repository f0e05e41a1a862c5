/*
 * Lets programs run by the same user list each other's top-level windows and raise one of them.
 * publish() starts a QLocalServer on a socket named after the program's pid in a private per-user
 * directory. Each connection gets one request line, answered by answer(). The asking side lists
 * the numeric socket names there, connects with connectTo() and uses exchange() to send a request
 * and collect the reply. Every blocking wait is limited by kTimeoutMs. Both ends check through
 * SO_PEERCRED that the other runs under the same user id. Window ids are given out on first use
 * and stored on the widget, so they stay the same from one request to the next.
 */
#include "platform/instance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The protocol: one request line, one reply, then the answering side hangs up.
//   "LIST\n"      -> "<id>\t<caption>\n" per top-level window, then "END\n"
//   "RAISE <id>\n" -> "OK\n" when the window was brought forward, else "NO\n"
// Text is UTF-8; a caption holds no line break or TAB.

namespace vm::instance {

namespace {

// Limits each connect and each reply on the asking side; the server drops a client after twice
// this.
constexpr int kTimeoutMs = 1000;
// The longest request line taken without a line end; "RAISE " followed by a 20-digit id is 26
// bytes.
constexpr qsizetype kMaxRequest = 64;
constexpr qsizetype kMaxReply = 64 * 1024;
const char *const kIdProperty = "vmInstanceId";

// Asks the kernel for the uid of the process at the other end of the socket. A failed query, or
// any uid other than ours, rejects the peer.
bool peerIsUs(qintptr fd)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    return getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

std::string socketPath(const std::string &dir, long long pid)
{
    return dir + "/" + std::to_string(pid);
}

// ---------------------------------------------------------------- answering

quint64 idOf(QWidget *w)
{
    // The counter only grows, starting at 1. Keeping the id on the widget means every LIST shows
    // the same id for a window, and RAISE finds it again.
    static quint64 next = 1;
    QVariant id = w->property(kIdProperty);
    if (!id.isValid()) {
        id = QVariant::fromValue(next++);
        w->setProperty(kIdProperty, id);
    }
    return id.toULongLong();
}

std::vector<QWidget *> topLevelWindows()
{
    std::vector<QWidget *> list;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only ordinary windows and dialogs are listed; popups, tool tips and other window types
        // are left out. Sorting by id gives a stable order.
        if (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)
            list.push_back(w);
    }
    std::sort(list.begin(), list.end(), [](QWidget *a, QWidget *b) { return idOf(a) < idOf(b); });
    return list;
}

QString cleanCaption(QString caption)
{
    // A line break or TAB would break the one-line, TAB-separated LIST format, so each becomes a
    // space.
    for (QChar &c : caption) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    }
    return caption.left(kMaxCaption);
}

QByteArray answer(const QByteArray &request)
{
    if (request == "LIST") {
        QByteArray reply;
        for (QWidget *w : topLevelWindows())
            reply += QByteArray::number(idOf(w)) + '\t' + cleanCaption(w->windowTitle()).toUtf8() + '\n';
        return reply + "END\n";
    }
    if (request.startsWith("RAISE ")) {
        bool ok = false;
        // mid(6) skips "RAISE ". A text that is not a number leaves ok false, so no window matches
        // and the reply is NO. A hidden window is never raised.
        const quint64 id = request.mid(6).toULongLong(&ok);
        for (QWidget *w : topLevelWindows()) {
            if (!ok || idOf(w) != id || !w->isVisible())
                continue;
            // The minimized flag is cleared first, so a minimized window comes back before it is
            // raised.
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->raise();
            w->activateWindow();
            return "OK\n";
        }
        return "NO\n";
    }
    return "ERR\n";
}

class Server : public QObject {
public:
    explicit Server(QObject *parent) : QObject(parent) {}

    bool listen(const std::string &path)
    {
        // A socket file left here by a dead program with the same pid is removed first; otherwise
        // listen() fails.
        QLocalServer::removeServer(QString::fromStdString(path));   // left by a dead program with our pid
        // Only the owner may connect to the socket.
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server.listen(QString::fromStdString(path)))
            return false;
        QObject::connect(&m_server, &QLocalServer::newConnection, this, [this] { accept(); });
        return true;
    }

private:
    void accept()
    {
        while (QLocalSocket *s = m_server.nextPendingConnection()) {
            QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            // A peer of another user is cut off before anything is read.
            if (!peerIsUs(s->socketDescriptor())) {
                s->abort();
                s->deleteLater();
                continue;
            }
            // A client that never finishes its request is dropped.
            QTimer::singleShot(2 * kTimeoutMs, s, [s] {
                s->abort();
                s->deleteLater();
            });
            // The shared buffer keeps a partial request between readyRead calls. Only the first
            // line is answered, and a buffer over kMaxRequest with no line end aborts the
            // connection.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(s, &QLocalSocket::readyRead, s, [s, buffer] {
                *buffer += s->readAll();
                const qsizetype nl = buffer->indexOf('\n');
                if (nl < 0) {
                    if (buffer->size() > kMaxRequest)
                        s->abort();
                    return;
                }
                const QByteArray request = buffer->left(nl);
                buffer->clear();
                s->write(answer(request));
                // The connection closes once the reply has been written, so the asker sees the end
                // of its reply.
                s->disconnectFromServer();
            });
        }
    }

    QLocalServer m_server;
};

// ------------------------------------------------------------------ asking

// Sends request and reads the reply up to and including a line end that
// completes it (isComplete); empty on any failure.
QByteArray exchange(QLocalSocket &s, const QByteArray &request,
                    const std::function<bool(const QByteArray &)> &isComplete)
{
    // The asking side checks the server's uid as well before sending anything.
    if (!peerIsUs(s.socketDescriptor()))
        return {};
    s.write(request);
    s.flush();
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // Every wait uses what is left of a single kTimeoutMs budget: after 700 ms, the next wait is
    // at most 300 ms. An incomplete reply at the deadline gives an empty result.
    while (!isComplete(reply)) {
        const int left = kTimeoutMs - int(clock.elapsed());
        if (reply.size() > kMaxReply || left <= 0)
            return {};
        const bool more = s.waitForReadyRead(left);
        reply += s.readAll();
        if (!more && !isComplete(reply))
            return {};
    }
    return reply;
}

bool isSocketOfOurs(const std::string &path)
{
    struct stat st {};
    // lstat() does not follow a symlink, so only a real socket owned by us is tried.
    return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid();
}

// Connects to the program pid; a socket nobody listens on any more is removed.
bool connectTo(QLocalSocket &s, const std::string &dir, long long pid)
{
    const std::string path = socketPath(dir, pid);
    if (!isSocketOfOurs(path))
        return false;
    s.connectToServer(QString::fromStdString(path));
    if (s.waitForConnected(kTimeoutMs))
        return true;
    // A refused connection means the socket exists but nobody listens, so the file is removed.
    // After a time-out the file is kept.
    if (s.error() == QLocalSocket::ConnectionRefusedError)
        ::unlink(path.c_str());
    return false;
}

std::vector<long long> publishedPrograms(const std::string &dir)
{
    std::vector<long long> pids;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Only names of 1 to 18 digits are taken, so stoll() cannot overflow; any other entry is
        // skipped.
        if (name.empty() || name.size() > 18 ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        pids.push_back(std::stoll(name));
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

std::vector<Window> windowsOf(const std::string &dir, long long pid)
{
    QLocalSocket s;
    if (!connectTo(s, dir, pid))
        return {};
    const QByteArray reply = exchange(s, "LIST\n", [](const QByteArray &r) {
        // A caption "END" cannot end the reply early: its line reads "<id>\tEND", which does not
        // match "\nEND\n".
        return r == "END\n" || r.endsWith("\nEND\n");
    });
    std::vector<Window> list;
    // The END line, the empty piece after the last line end and any line without a numeric id
    // before a TAB are skipped. A failed exchange gives an empty list.
    for (const QByteArray &line : reply.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        bool ok = false;
        const quint64 id = tab > 0 ? line.left(tab).toULongLong(&ok) : 0;
        if (ok)
            list.push_back(Window{pid, id, QString::fromUtf8(line.mid(tab + 1)).left(kMaxCaption)});
    }
    return list;
}

} // namespace

std::string registryDirectory()
{
    std::string dir;
    // The runtime directory from the environment is used only when it is absolute; otherwise a
    // directory under /tmp carries the uid in its name.
    if (const char *xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg == '/')
        dir = std::string(xdg) + "/velmora";
    else
        dir = "/tmp/velmora-" + std::to_string(getuid());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    // Never a directory someone else could have put there or can write to.
    struct stat st {};
    // A path that already existed must be a real directory (lstat() does not follow a symlink),
    // owned by us, with no group or other permission bits.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return {};
    return dir;
}

void enumWindows(const std::function<bool(const Window *)> &proc)
{
    const std::string dir = registryDirectory();
    if (dir.empty())
        return;
    for (long long pid : publishedPrograms(dir)) {
        for (const Window &w : windowsOf(dir, pid)) {
            // proc returning false stops the whole listing. A program that does not answer simply
            // contributes no windows.
            if (!proc(&w))
                return;
        }
    }
}

bool bringToFront(const Window &w)
{
    const std::string dir = registryDirectory();
    QLocalSocket s;
    if (dir.empty() || !connectTo(s, dir, w.pid))
        return false;
    const QByteArray reply = exchange(s, "RAISE " + QByteArray::number(w.id) + "\n",
                                      [](const QByteArray &r) { return r.endsWith('\n'); });
    // Only an exact "OK\n" counts. NO, ERR or a failed exchange all give false.
    return reply == "OK\n";
}

bool publish()
{
    // While the server lives, further calls just return true. The QPointer becomes null if the
    // server is deleted along with qApp, and a later call may then publish again.
    static QPointer<Server> server;
    if (server)
        return true;
    const std::string dir = registryDirectory();
    if (dir.empty() || !qApp)
        return false;
    // Parented to the application object, the server lives until the application is destroyed;
    // without one, nothing is published.
    auto *s = new Server(qApp);
    if (!s->listen(socketPath(dir, getpid()))) {
        delete s;
        return false;
    }
    server = s;
    return true;
}

} // namespace vm::instance
