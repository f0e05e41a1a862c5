// The settings dialog: loaded from the settings store whenever it is shown,
// saved on every way of closing it, and a proxy port it cannot use refused
// where the user can still mend it.
#include "multifixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using vmtest::recorded;
using vmtest::regBool;
using vmtest::regString;
using vmtest::setRegBool;
using vmtest::setRegString;

// Fixture with no members of its own; every test takes its windows from start() of
// vmtest::MultiTest.
class SettingsTest : public vmtest::MultiTest {};

TEST_F(SettingsTest, ControlsAndCaptionsAreThoseOfTheForm)
{
    auto p = start();
    vm::TVmSettings &s = *p.VmSettings;
    EXPECT_EQ(s.windowTitle(), QString::fromUtf8("Velmora beállítások"));
    EXPECT_EQ(s.WebChk->text(), QString::fromUtf8("Internetes frissítés lekérdezés a program indításakor"));
    EXPECT_EQ(s.GroupBox1->title(), QString::fromUtf8("Proxy használata"));
    EXPECT_EQ(s.Label1->text(), "Proxy");
    EXPECT_EQ(s.Port->text(), "Port");
    EXPECT_EQ(s.chbUpgShow2->text(), QString::fromUtf8("Figyelmeztetés fölugró ablakban"));
    EXPECT_EQ(s.CloseSettings->text(), QString::fromUtf8("&Tovább"));
    EXPECT_EQ(s.GroupBox2->title(), QString::fromUtf8("Internetes lekérdezés tesztelése"));
    EXPECT_EQ(s.HttpChk->text(), QString::fromUtf8("Lekérdezés indul"));
    EXPECT_EQ(s.SettingsQuit->text(), QString::fromUtf8("Kilép"));
    // Being non-modal, show() returns at once, so the tests can drive the open dialog step by step
    // without an event loop.
    EXPECT_FALSE(s.isModal());
}

TEST_F(SettingsTest, LoadsTheFourSettingsEveryTimeItIsShown)
{
    auto p = start();
    setRegBool("CheckUpg", false);
    setRegBool("UpgShow", true);
    setRegString("HttpProxy", "proxy.rendelo.hu");
    setRegString("ProxyPort", "3128");
    p.VmSettings->show();
    EXPECT_FALSE(p.VmSettings->WebChk->isChecked());
    EXPECT_TRUE(p.VmSettings->chbUpgShow2->isChecked());
    EXPECT_EQ(p.VmSettings->HttpProxy->text(), "proxy.rendelo.hu");
    EXPECT_EQ(p.VmSettings->HttpProxyPort->text(), "3128");
    p.VmSettings->hide();

    // Changing the store while the dialog is hidden and then expecting the new values on the next
    // show() proves loading happens on each show, not once at construction.
    setRegBool("UpgShow", false);
    setRegString("HttpProxy", "");
    p.VmSettings->show();
    EXPECT_FALSE(p.VmSettings->chbUpgShow2->isChecked());
    EXPECT_EQ(p.VmSettings->HttpProxy->text(), "");
}

// One way of closing the dialog: what is only the label PrintTo gives gtest for failure output,
// and close performs the closing on the dialog.
struct CloseCase {
    const char *what;
    void (*close)(vm::TVmSettings &);
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.what;
}

class EveryClose : public SettingsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EveryClose, SavesTheFourSettings)
{
    auto p = start();
    vm::TVmSettings &s = *p.VmSettings;
    s.show();
    s.ChkMemo->appendPlainText("earlier run");
    s.WebChk->setChecked(false);
    s.chbUpgShow2->setChecked(false);
    s.HttpProxy->setText(QString::fromUtf8("proxy.rendelő.hu"));
    s.HttpProxyPort->setText("8080");
    // Each of the four instantiated cases ends the dialog differently, yet all must lead to the
    // same hidden dialog and the same stored values.
    GetParam().close(s);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(regBool("CheckUpg"));
    EXPECT_FALSE(regBool("UpgShow"));
    EXPECT_EQ(regString("HttpProxy"), vm::text::cp("proxy.rendelő.hu"));
    EXPECT_EQ(regString("ProxyPort"), "8080");
    // A normal save must record no message at all.
    EXPECT_TRUE(recorded().texts().isEmpty());
}

// Names are built from the index (case0 to case3) because the labels hold spaces and accented
// letters, which gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Ways, EveryClose,
    ::testing::Values(CloseCase{"Tovább", [](vm::TVmSettings &s) { s.CloseSettings->click(); }},
                      CloseCase{"Kilép", [](vm::TVmSettings &s) { s.SettingsQuit->click(); }},
                      CloseCase{"the close box", [](vm::TVmSettings &s) { s.close(); }},
                      CloseCase{"Esc", [](vm::TVmSettings &s) { s.reject(); }}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(SettingsTest, KilepClearsTheLog)
{
    auto p = start();
    p.VmSettings->show();
    p.VmSettings->ChkMemo->appendPlainText("Lekérdezés indul");
    p.VmSettings->SettingsQuit->click();
    EXPECT_TRUE(p.VmSettings->ChkMemo->toPlainText().isEmpty());
}

TEST_F(SettingsTest, APortThatIsNoPortIsRefusedWhileAProxyIsSet)
{
    auto p = start();
    setRegString("ProxyPort", "3128");
    vm::TVmSettings &s = *p.VmSettings;
    // Each value covers one refusal: empty, non-digits, trailing junk, zero, just above the top of
    // the range, and negative, so an accepted port must be a whole number from 1 to 65535.
    for (const char *port : {"", "abc", "80x", "0", "65536", "-1"}) {
        recorded().clear();
        s.show();
        s.HttpProxy->setText("proxy.rendelo.hu");
        s.HttpProxyPort->setText(port);
        s.close();
        // Refusing keeps the dialog open so the user can correct the port in place.
        EXPECT_TRUE(s.isVisible()) << port;
        ASSERT_EQ(recorded().texts().size(), 1) << port;
        EXPECT_TRUE(recorded().texts()[0].contains("65535")) << port;
        // The store still holds the 3128 written before the loop.
        EXPECT_EQ(regString("ProxyPort"), "3128") << port;
        EXPECT_EQ(regString("HttpProxy"), "") << port;   // nothing of a refused save is written
    }

    // Without a proxy the port is kept as typed.
    recorded().clear();
    // The dialog is still open from the last refused close, so it can be edited and closed again
    // without show().
    s.HttpProxy->setText("");
    s.HttpProxyPort->setText("abc");
    s.close();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(regString("ProxyPort"), "abc");
    EXPECT_TRUE(recorded().texts().isEmpty());
}

// A test run with an unusable port writes only its start line to the log and runs no query.
TEST_F(SettingsTest, ATestRunWithARefusedPortRunsNothing)
{
    auto p = start();
    p.Main->UpgChecked = true;   // the start-up check is over
    p.VmSettings->show();
    p.VmSettings->HttpProxy->setText("127.0.0.1");
    p.VmSettings->HttpProxyPort->setText("x");
    p.VmSettings->HttpChk->click();
    EXPECT_EQ(p.VmSettings->ChkMemo->toPlainText(), QString::fromUtf8("Lekérdezés indul"));
    EXPECT_TRUE(p.Main->UpgChecked);   // not armed for a tick either
    // The single recorded message is the refusal of the port.
    EXPECT_EQ(recorded().texts().size(), 1);
}

} // namespace
