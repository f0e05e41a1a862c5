// The blocking HTTP GET against a real server on 127.0.0.1, directly and
// through a real tinyproxy: what counts as success, the events on the way,
// the time-out and the size limit.
#include "platform/http.h"

#include "support/httpserver.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

using vm::http::Event;

// One fetch as seen from outside: the result, every event emitted in order, and the wall-clock
// time in milliseconds that the blocking get() took.
struct Fetched {
    vm::http::Result result;
    std::vector<Event> events;
    qint64 ms = 0;
};

Fetched get(vm::http::Client &client, const QString &url)
{
    Fetched run;
    // The lambda captures run by reference, so the connection must not outlive this call.
    QObject::connect(&client, &vm::http::Client::event, &client, [&](Event e) { run.events.push_back(e); });
    QElapsedTimer clock;
    clock.start();
    run.result = client.get(QUrl(url));
    run.ms = clock.elapsed();
    // Drops all connections on client, so a later get() on the same client does not push events
    // into this finished Fetched.
    client.disconnect();
    return run;
}

bool has(const std::vector<Event> &events, Event e)
{
    return std::find(events.begin(), events.end(), e) != events.end();
}

const QByteArray kBody = "2024.05\r\n2024.05.31.\r\nwww.velmora.hu\r\n";

// The event order is checked only at its two ends, because PacketRecvd may repeat any number of
// times between them.
TEST(HttpClient, A200ReplyIsTheBodyWithItsEventsInOrder)
{
    vmtest::HttpServer server;
    server.serve("/vmupg.ini", {200, kBody});
    vm::http::Client client;
    const Fetched run = get(client, "http://" + server.hostPort() + "/vmupg.ini");
    ASSERT_TRUE(run.result.ok) << run.result.error.toStdString();
    EXPECT_EQ(run.result.status, 200);
    EXPECT_EQ(run.result.body, kBody.toStdString());
    // Four leading events, at least one PacketRecvd, then Disconnect and Success make at least
    // seven.
    ASSERT_GE(run.events.size(), 7u);
    EXPECT_EQ((std::vector<Event>(run.events.begin(), run.events.begin() + 4)),
              (std::vector<Event>{Event::HostResolved, Event::Connect, Event::PacketSent, Event::Status}));
    EXPECT_TRUE(has(run.events, Event::PacketRecvd));
    EXPECT_EQ((std::vector<Event>(run.events.end() - 2, run.events.end())),
              (std::vector<Event>{Event::Disconnect, Event::Success}));
    EXPECT_FALSE(has(run.events, Event::Failure));
    // Exactly one request shows that the client neither retried nor sent a second request.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /vmupg.ini HTTP/1.1"));
}

TEST(HttpClient, ARedirectIsFollowedAndReported)
{
    vmtest::HttpServer server;
    // An empty body with only a relative Location header, so the client must resolve it against
    // the first URL.
    server.serve("/old", {302, "", "Location: /vmupg.ini\r\n"});
    server.serve("/vmupg.ini", {200, kBody});
    vm::http::Client client;
    const Fetched run = get(client, "http://" + server.hostPort() + "/old");
    ASSERT_TRUE(run.result.ok) << run.result.error.toStdString();
    EXPECT_EQ(run.result.body, kBody.toStdString());
    EXPECT_TRUE(has(run.events, Event::Redirect));
    // Two requests: the 302 on /old, then the followed /vmupg.ini.
    EXPECT_EQ(server.requests.size(), 2);
}

struct FailCase {
    const char *what;
    vmtest::HttpServer::Response response;
    const char *url;          // "" : the server's /vmupg.ini; "closed": a port nobody listens on
    Event expected;           // an event the failure must have reported besides Failure
    // The status the failed result must still carry; 0 where no HTTP reply ever came.
    int status;
};

// gtest prints the parameter through this, so a failing case names itself by its description.
void PrintTo(const FailCase &c, std::ostream *os)
{
    *os << c.what;
}

class HttpFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(HttpFailure, IsAFailureWithoutBody)
{
    const FailCase &c = GetParam();
    vmtest::HttpServer server;
    server.serve("/vmupg.ini", c.response);
    vm::http::Client client;
    // Short enough that the never-answering case fails well inside the 5000 ms bound checked
    // below.
    client.setTimeout(700);
    // The over-limit case sends 5000 bytes against this 1024; the other bodies are far smaller, so
    // they fail only on status or connection.
    client.setMaxBodySize(1024);
    QString url = "http://" + server.hostPort() + "/vmupg.ini";
    // "closed" takes a fresh free port with no listener, an empty string keeps the server's URL,
    // and anything else is used as it stands.
    if (QByteArray(c.url) == "closed")
        url = QStringLiteral("http://127.0.0.1:%1/vmupg.ini").arg(vmtest::freePort());
    else if (*c.url)
        url = QString::fromUtf8(c.url);
    const Fetched run = get(client, url);
    EXPECT_FALSE(run.result.ok) << c.what;
    EXPECT_TRUE(run.result.body.empty()) << c.what;
    EXPECT_FALSE(run.result.error.isEmpty()) << c.what;
    EXPECT_EQ(run.result.status, c.status) << c.what;
    EXPECT_TRUE(has(run.events, c.expected)) << c.what;
    ASSERT_FALSE(run.events.empty());
    EXPECT_EQ(run.events.back(), Event::Failure) << c.what;
    EXPECT_FALSE(has(run.events, Event::Success)) << c.what;
    EXPECT_LT(run.ms, 5000) << c.what;
    // Only a body over the limit says that the server did answer, too much.
    EXPECT_EQ(run.result.tooLarge, QByteArray(c.what) == "a body over the limit") << c.what;
}

// Descriptions contain spaces, which test names cannot, so each case is named by its index: case0
// to case6.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HttpFailure,
    ::testing::Values(
        FailCase{"an error page", {404, "2099.01\r\n2099.01.31.\r\nx\r\n"}, "", Event::Status, 404},
        FailCase{"a server error", {500, "oops"}, "", Event::Disconnect, 500},
        FailCase{"another success status", {204, ""}, "", Event::Disconnect, 204},
        FailCase{"a server that never answers", {200, "", {}, false}, "", Event::ConnectionFailed, 0},
        FailCase{"a body over the limit", {200, QByteArray(5000, 'x')}, "", Event::Disconnect, 200},
        FailCase{"nobody listening", {}, "closed", Event::ConnectionFailed, 0},
        FailCase{"no host in the address", {}, "http:///vmupg.ini", Event::InvalidHost, 0}),
    [](const ::testing::TestParamInfo<FailCase> &info) { return "case" + std::to_string(info.index); });

TEST(HttpClient, GoesThroughTheProxyAndNeverThroughTheEnvironments)
{
    vmtest::TinyProxy proxy;
    ASSERT_TRUE(proxy.start()) << proxy.error.toStdString();
    vmtest::HttpServer server;
    server.serve("/vmupg.ini", {200, kBody});
    vm::http::Client client;

    client.setProxy(QStringLiteral("127.0.0.1"), proxy.port());
    Fetched run = get(client, "http://" + server.hostPort() + "/vmupg.ini");
    ASSERT_TRUE(run.result.ok) << run.result.error.toStdString();
    EXPECT_EQ(run.result.body, kBody.toStdString());
    ASSERT_EQ(server.requests.size(), 1);
    // A request that passed through tinyproxy carries its "(tinyproxy/" mark in a header the
    // server records.
    EXPECT_TRUE(server.requests[0].toLower().contains("(tinyproxy/")) << server.requests[0].toStdString();

    // No proxy means none, whatever the environment asks for.
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toUtf8());
    // An empty host with port 0 turns the proxy off, and the http_proxy variable set just above
    // must not bring one back.
    client.setProxy(QString(), 0);
    run = get(client, "http://" + server.hostPort() + "/vmupg.ini");
    // Unset before the asserts, so a failure cannot leave the variable set for later tests.
    qunsetenv("http_proxy");
    ASSERT_TRUE(run.result.ok) << run.result.error.toStdString();
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_FALSE(server.requests[1].toLower().contains("tinyproxy"));
}

TEST(HttpClient, AProxyNobodyRunsIsAConnectionFailure)
{
    vmtest::HttpServer server;
    server.serve("/vmupg.ini", {200, kBody});
    vm::http::Client client;
    // A port nobody listens on, so the connection to the proxy itself is refused.
    client.setProxy(QStringLiteral("127.0.0.1"), vmtest::freePort());
    const Fetched run = get(client, "http://" + server.hostPort() + "/vmupg.ini");
    EXPECT_FALSE(run.result.ok);
    EXPECT_TRUE(has(run.events, Event::ConnectionFailed));
    // The server must see nothing: the client did not fall back to a direct connection.
    EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace
