// The update check of the main window against a real HTTP server on
// 127.0.0.1 (and a real tinyproxy): the caption, the notice, the messages,
// the log, the "Version" and "UpgShow" settings, and the flags that keep
// it to one run at a time.
#include "multifixture.h"
#include "platform/events.h"
#include "support/httpserver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using vmtest::recorded;
using vmtest::regBool;
using vmtest::regString;
using vmtest::setRegBool;
using vmtest::setRegString;

const QString kBanner = QString::fromUtf8("Velmora - %1 Lezárva:2024.04.30.");
const QByteArray kNewer = "2024.05\r\n2024.05.31.\r\nwww.velmora.hu/letoltes\r\n";
// The same label as the installed one, so no update is reported.
const QByteArray kEqual = "2024.04\r\n2024.04.30.\r\nwww.velmora.hu/letoltes\r\n";

class UpdateCheckTest : public vmtest::MultiTest {
protected:
    void SetUp() override
    {
        MultiTest::SetUp();
        // Set after the base SetUp, so every check in this fixture goes to server unless a test
        // sets another host.
        setUpgHost(server.hostPort());
    }

    // Serves body (with status) as the update file.
    void serve(const QByteArray &body, int status = 200) { server.serve("/vmupg.ini", {status, body}); }

    QStringList memo(const vm::VmForms &p) const
    {
        // The log lines of the settings dialog, with empty lines dropped.
        return p.VmSettings->ChkMemo->toPlainText().split('\n', Qt::SkipEmptyParts);
    }

    // Both expected error messages name the host:port exactly as the setting holds it.
    QString failed() const { return QString::fromUtf8("Hiba: %1 nem érhető el.").arg(server.hostPort()); }
    QString tooLarge() const
    {
        return QString::fromUtf8("Hiba: %1 válasza nagyobb 64 KiB-nál, ezért nem dolgozható fel.").arg(server.hostPort());
    }

    vmtest::HttpServer server;
};

// Each case lists the inputs first (installed label, reply, status, how the check starts, stored
// settings), then the expected outcome.
struct CheckCase {
    const char *what;
    const char *installed;     // zaras.inf line 1
    QByteArray body;
    int status;
    bool interactive;
    const char *version;       // "Version" before the check
    bool upgShow;              // "UpgShow" before the check
    const char *suffix;        // appended to the caption; nullptr: the caption stays
    bool notice;               // the notice is shown
    const char *message;       // nullptr: none; "failed": the failed request's message; "tooLarge"
    bool upgShowAfter;
};

// gtest prints only the case's description instead of the raw bytes of the struct.
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.what;
}

class CheckOutcome : public UpdateCheckTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckOutcome, CaptionNoticeAndMessage)
{
    const CheckCase &c = GetParam();
    setZaras(c.installed);
    serve(c.body, c.status);
    auto p = start();
    setRegString("Version", c.version);
    setRegBool("UpgShow", c.upgShow);
    // Cleared after start, so only dialogs raised by the check itself are compared.
    recorded().clear();
    const QString caption = p.Main->windowTitle();
    ASSERT_EQ(caption, kBanner.arg(QString::fromUtf8(c.installed)));
    // start leaves UpgChecked false. The check must set it whichever way it is started.
    ASSERT_FALSE(p.Main->UpgChecked);   // armed by the first showing

    // interactive: the check is started as the settings dialog's test button does; otherwise
    // through the timer tick.
    if (c.interactive)
        p.Main->StartHttpUpgCheck(true);
    else
        p.Main->Timer1Timer();

    EXPECT_EQ(server.requests.size(), 1) << c.what;
    EXPECT_EQ(p.Main->windowTitle(), caption + QString::fromUtf8(c.suffix ? c.suffix : "")) << c.what;
    EXPECT_EQ(p.MsgDlg->isVisible(), c.notice) << c.what;
    QStringList messages;
    if (c.message)
        messages << (QByteArray(c.message) == "failed"     ? failed()
                     : QByteArray(c.message) == "tooLarge" ? tooLarge()
                                                           : QString::fromUtf8(c.message));
    EXPECT_EQ(recorded().texts(), messages) << c.what;
    EXPECT_TRUE(p.Main->UpgChecked) << c.what;
    EXPECT_FALSE(p.Main->UpgBusy) << c.what;
    EXPECT_EQ(regBool("UpgShow"), c.upgShowAfter) << c.what;
    // The installed label is recorded unless the stored one sorts after it.
    if (c.status == 200 && !c.body.isEmpty()) {
        // Byte-wise maximum. Example: stored "2024.03" and installed "2024.04" gives "2024.04";
        // stored "2024.05" would stay.
        EXPECT_EQ(regString("Version"), std::max(std::string(c.version), std::string(c.installed))) << c.what;
    }
}

const char *const kSuffix = " - Frissítés elérhető a www.velmora.hu/letoltes oldalon";
const char *const kNone = "Nincsen újabb adatbázis a www.velmora.hu/letoltes oldalon";
// A reply one byte over the limit: the server answered, but too much.
const QByteArray kHuge = kNewer + QByteArray(64 * 1024 + 1 - kNewer.size(), 'x');

// Notable rows: with installed "9" the reply "10" is not newer, because '1' sorts before '9'. A
// third line without CR LF leaves the page empty, giving two blanks in the suffix. A stored
// "Version" below the installed label turns UpgShow back on. Failures and "nothing newer" are
// reported only by hand. A reply of exactly 65536 bytes is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckOutcome,
    ::testing::Values(
        CheckCase{"newer at the timer", "2024.04", kNewer, 200, false, "2024.04", true, kSuffix, true, nullptr, true},
        CheckCase{"equal labels by hand", "2024.04", kEqual, 200, true, "2024.04", true, nullptr, false, kNone, true},
        CheckCase{"equal labels at the timer", "2024.04", kEqual, 200, false, "2024.04", true, nullptr, false, nullptr, true},
        CheckCase{"10 sorts before 9", "9", "10\r\n2024.05.31.\r\nwww.velmora.hu/letoltes\r\n", 200, true, "9", true,
                  nullptr, false, kNone, true},
        CheckCase{"third line without CR LF", "2024.04", "2024.05\r\n2024.05.31.\r\nwww.velmora.hu", 200, false,
                  "2024.04", true, " - Frissítés elérhető a  oldalon", true, nullptr, true},
        CheckCase{"notice off at the timer", "2024.04", kNewer, 200, false, "2024.04", false, kSuffix, false, nullptr,
                  false},
        CheckCase{"notice off, by hand", "2024.04", kNewer, 200, true, "2024.04", false, kSuffix, true, nullptr, false},
        CheckCase{"a newer installed database turns the notice on again", "2024.04", kNewer, 200, false, "2024.03",
                  false, kSuffix, true, nullptr, true},
        CheckCase{"an error page by hand", "2024.04", kNewer, 404, true, "2024.04", true, nullptr, false, "failed", true},
        CheckCase{"an error page at the timer", "2024.04", kNewer, 404, false, "2024.04", true, nullptr, false, nullptr,
                  true},
        CheckCase{"an empty reply says nothing", "2024.04", "", 200, true, "2024.04", true, nullptr, false, nullptr,
                  true},
        CheckCase{"a reply over the limit by hand says so", "2024.04", kHuge, 200, true, "2024.04", true, nullptr,
                  false, "tooLarge", true},
        CheckCase{"a reply over the limit at the timer", "2024.04", kHuge, 200, false, "2024.04", true, nullptr, false,
                  nullptr, true},
        CheckCase{"a reply of just the limit is read", "2024.04", kNewer + QByteArray(64 * 1024 - kNewer.size(), 'x'),
                  200, false, "2024.04", true, kSuffix, true, nullptr, true}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(UpdateCheckTest, TheNoticeNamesThePageAndTheDateAsPlainText)
{
    // The page line carries markup, which must show literally and not be rendered.
    serve("2024.05\r\n2024.05.31.\r\n<b>www.velmora.hu</b>\r\n");
    auto p = start();
    p.Main->Timer1Timer();
    ASSERT_TRUE(p.MsgDlg->isVisible());
    EXPECT_EQ(p.MsgDlg->windowTitle(), QString::fromUtf8("Új adatbázis elérhető"));
    EXPECT_EQ(p.MsgDlg->Label1->text(), QString::fromUtf8("Frissítés elérhető a"));
    EXPECT_EQ(p.MsgDlg->Label2->text(), "<b>www.velmora.hu</b>");
    EXPECT_EQ(p.MsgDlg->Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(p.MsgDlg->Label3->text(), "oldalon.");
    EXPECT_EQ(p.MsgDlg->Label4->text(), QString::fromUtf8("Az adatok lezárásának időpontja:"));
    EXPECT_EQ(p.MsgDlg->Label5->text(), "2024.05.31.");
    EXPECT_FALSE(p.MsgDlg->isModal());
}

TEST_F(UpdateCheckTest, ALongPageNameNeverWidensTheNotice)
{
    const QByteArray page = "www.velmora.hu/" + QByteArray(84, 'x');
    serve("2024.05\r\n" + QByteArray(99, '9') + "\r\n" + page + "\r\n");
    auto p = start();
    p.Main->Timer1Timer();
    ASSERT_TRUE(p.MsgDlg->isVisible());
    EXPECT_EQ(p.MsgDlg->Label2->text(), QString::fromLatin1(page));
    // The notice's width must stay at most 410 pixels even with a 99-character page.
    EXPECT_LE(p.MsgDlg->minimumSizeHint().width(), 410);
}

TEST_F(UpdateCheckTest, ClosingTheMainWindowDuringACheckEndsItQuietly)
{
    serve(kNewer);
    auto p = start();
    const QString caption = p.Main->windowTitle();
    // The main window is closed while the server handles the request, that is, in the middle of
    // the check.
    server.onRequest = [&] { p.Main->close(); };
    p.Main->StartHttpUpgCheck(true);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(p.Main->windowTitle(), caption);
    EXPECT_FALSE(p.MsgDlg->isVisible());
    EXPECT_TRUE(recorded().texts().isEmpty());
    EXPECT_FALSE(p.Main->UpgBusy);
}

TEST_F(UpdateCheckTest, TheCheckRunsOnceAtTheTimerAndAgainForEachTestRun)
{
    serve(kNewer);
    auto p = start();
    p.Main->Timer1Timer();
    // UpgChecked is already set, so this tick makes no request.
    p.Main->Timer1Timer();   // a minute later: done already
    EXPECT_EQ(server.requests.size(), 1);

    p.VmSettings->HttpChk->click();
    p.VmSettings->HttpChk->click();
    // Each test run fetches again, even after the timer's check. 1 + 2 = 3 requests.
    EXPECT_EQ(server.requests.size(), 3);
    // The suffix is appended on each successful check and never removed, so it appears three
    // times.
    EXPECT_EQ(p.Main->windowTitle().count(QString::fromUtf8(kSuffix)), 3);
}

TEST_F(UpdateCheckTest, TheTestRunLogsTheRequestsEventsBetweenItsOwnLines)
{
    serve(kEqual);
    auto p = start();
    p.VmSettings->HttpChk->click();
    const QStringList lines = memo(p);
    // At least 5 leading lines, one "data arrived" line and 3 closing lines, so 9.
    ASSERT_GE(lines.size(), 9) << lines.join('|').toStdString();
    EXPECT_EQ(lines.mid(0, 5), QString::fromUtf8("Lekérdezés indul|Szerver megvan|Kapcsolódás|Adat elment|"
                                                 "Státusz változott").split('|'));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Adat érkezett")));
    EXPECT_EQ(lines.mid(lines.size() - 3),
              QString::fromUtf8("Szétkapcsolás|Rendben|Lekérdezés vége").split('|'));
    EXPECT_EQ(recorded().texts(), QStringList{QString::fromUtf8(kNone)});

    // Nobody listening: the failure is logged and said.
    setUpgHost(QStringLiteral("127.0.0.1:%1").arg(vmtest::freePort()));
    recorded().clear();
    p.VmSettings->HttpChk->click();
    const QStringList failedLines = memo(p);
    EXPECT_TRUE(failedLines.contains(QString::fromUtf8("Kapcsolódás sikertelen")));
    EXPECT_EQ(failedLines.mid(failedLines.size() - 2), QString::fromUtf8("Hiba|Lekérdezés vége").split('|'));
    ASSERT_EQ(recorded().texts().size(), 1);
    EXPECT_TRUE(recorded().texts()[0].startsWith("Hiba: 127.0.0.1:"));
}

TEST_F(UpdateCheckTest, ATickOrATestRunDuringACheckReturnsAtOnce)
{
    serve(kNewer);
    auto p = start();
    bool nested = false;
    server.onRequest = [&] {
        if (nested)
            return;
        // Only the first request runs the nested calls, so anything they fetched could not
        // recurse.
        nested = true;
        EXPECT_TRUE(p.Main->UpgBusy);
        p.Main->Timer1Timer();
        // UpgBusy is set during the check, so the tick and the test run return at once without a
        // request.
        p.VmSettings->HttpChk->click();   // logs its two lines and nothing else
    };
    p.Main->Timer1Timer();
    EXPECT_EQ(server.requests.size(), 1);
    const QStringList lines = memo(p);
    ASSERT_GE(lines.size(), 2);
    // The first two lines are the nested test run's own start and end. The outer check, started at
    // the timer, adds its events after them and ends with its outcome.
    EXPECT_EQ(lines.mid(0, 2), QString::fromUtf8("Lekérdezés indul|Lekérdezés vége").split('|'));
    EXPECT_EQ(lines.back(), "Rendben");
    EXPECT_TRUE(p.Main->UpgChecked);
    EXPECT_FALSE(p.Main->UpgBusy);
    EXPECT_EQ(p.Main->windowTitle().count(QString::fromUtf8(kSuffix)), 1);
}

TEST_F(UpdateCheckTest, AServerThatNeverAnswersEndsTheCheckAfterTheTimeOut)
{
    // The reply's last field set false keeps the server from answering, so only the check's
    // time-out can end it.
    server.serve("/vmupg.ini", {200, "", {}, false});
    auto p = start();
    // 500 ms time-out against the 4000 ms bound below.
    p.Main->SetUpgTimeout(500);
    QElapsedTimer clock;
    clock.start();
    p.Main->StartHttpUpgCheck(true);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(recorded().texts(), QStringList{failed()});
    EXPECT_TRUE(p.Main->UpgChecked);
    EXPECT_FALSE(p.Main->UpgBusy);
}

TEST_F(UpdateCheckTest, AHostSettingThatIsNoHostFetchesNothing)
{
    serve(kNewer);
    // A host setting with a path and a query is no host, so no URL is formed and nothing is
    // requested.
    setUpgHost(server.hostPort() + "/other?x=");
    auto p = start();
    p.VmSettings->HttpChk->click();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(memo(p).contains(QString::fromUtf8("Érvénytelen cím")));
    EXPECT_EQ(recorded().texts(),
              QStringList{QString::fromUtf8("Hiba: %1/other?x= nem érhető el.").arg(server.hostPort())});
}

TEST_F(UpdateCheckTest, GoesThroughTheProxyOfTheSettings)
{
    vmtest::TinyProxy proxy;
    ASSERT_TRUE(proxy.start()) << proxy.error.toStdString();
    serve(kNewer);
    auto p = start();
    setRegString("HttpProxy", "127.0.0.1");
    // Written after start, yet the proxy is used, so the settings are read at the time of the
    // check.
    setRegString("ProxyPort", std::to_string(proxy.port()));
    p.Main->Timer1Timer();
    ASSERT_EQ(server.requests.size(), 1);
    // The proxy marks the forwarded request with its own name, which proves the request went
    // through it.
    EXPECT_TRUE(server.requests[0].contains("(tinyproxy/"));
    EXPECT_TRUE(p.MsgDlg->isVisible());
}

TEST_F(UpdateCheckTest, AProxyPortThatIsNoNumberEndsTheCheckWithTheConversionError)
{
    serve(kNewer);
    auto p = start();
    setRegString("HttpProxy", "127.0.0.1");
    setRegString("ProxyPort", "abc");
    // vm::guard turns the thrown conversion error into an exception dialog, as the timer's event
    // handling would.
    vm::guard([&] { p.Main->Timer1Timer(); });   // as the timer's event wrapper runs it
    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_EQ(recorded().shown.size(), 1u);
    EXPECT_EQ(recorded().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_EQ(recorded().shown[0].text, QString::fromUtf8("'abc' nem érvényes egész szám"));
    // Even a failed check counts as done, so the timer does not retry it, and the busy flag is
    // cleared.
    EXPECT_TRUE(p.Main->UpgChecked);
    EXPECT_FALSE(p.Main->UpgBusy);

    // Without a proxy the port is not looked at.
    setRegString("HttpProxy", "");
    // Reset by hand so the next tick checks again.
    p.Main->UpgChecked = false;
    p.Main->Timer1Timer();
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(UpdateCheckTest, CheckUpgOffKeepsTheStartUpCheckButNotTheTestRun)
{
    serve(kNewer);
    // Written before start, so start reads it. With it off, start marks the check done and the
    // timer never fetches.
    setRegBool("CheckUpg", false);
    auto p = start();
    EXPECT_FALSE(p.Main->CheckUpg);
    EXPECT_TRUE(p.Main->UpgChecked);
    p.Main->Timer1Timer();
    EXPECT_TRUE(server.requests.isEmpty());
    p.VmSettings->HttpChk->click();
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(p.MsgDlg->isVisible());
}

TEST_F(UpdateCheckTest, ClosingTheNoticeWithItsBoxCheckedTurnsItOff)
{
    serve(kNewer);
    auto p = start();
    p.Main->Timer1Timer();
    ASSERT_TRUE(p.MsgDlg->isVisible());
    p.MsgDlg->Button1->click();
    EXPECT_FALSE(p.MsgDlg->isVisible());
    // Closed with the box unchecked, UpgShow is left as it was.
    EXPECT_TRUE(regBool("UpgShow"));   // unchecked: left as it was

    p.MsgDlg->show();
    p.MsgDlg->chbNoUpgMsg->setChecked(true);
    // reject is what Esc does. With the box checked it writes UpgShow false, just as the close
    // button does.
    p.MsgDlg->reject();   // Esc
    EXPECT_FALSE(p.MsgDlg->isVisible());
    EXPECT_FALSE(regBool("UpgShow"));
    EXPECT_TRUE(p.MsgDlg->chbNoUpgMsg->isChecked());   // kept for the rest of the run
}

TEST_F(UpdateCheckTest, TheSettingsDialogWritesItsBoxOverTheNoticesChoice)
{
    serve(kNewer);
    auto p = start();
    p.VmSettings->show();
    ASSERT_TRUE(p.VmSettings->chbUpgShow2->isChecked());
    p.VmSettings->HttpChk->click();
    p.MsgDlg->chbNoUpgMsg->setChecked(true);
    p.MsgDlg->close();
    // The notice writes its choice at once.
    EXPECT_FALSE(regBool("UpgShow"));
    p.VmSettings->close();
    // Closing the settings dialog writes its own box, which was checked, over the notice's choice.
    EXPECT_TRUE(regBool("UpgShow"));
}

} // namespace
