/*
 * Builds the update-check settings dialog and moves its four values between the controls and the
 * registry. FormShow loads them from their RegKey entries whenever the program shows the dialog.
 * WriteSettingsToReg checks the proxy port, then writes each value into its own key. Every close
 * goes through done and FormClose, so a save that is refused keeps the dialog open. The test
 * button saves first, resets TMain's UpgChecked, calls StartHttpUpgCheck and logs start and end
 * lines in ChkMemo.
 */
#include "multi/Settingsform.h"

#include "core/regdefaults.h"
#include "multi/Vmmain.h"
#include "multi/upginfo.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "pages/Msgform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vm {

namespace {

// Makes a button with a UTF-8 caption and a minimum width of 100, centred horizontally in the
// layout.
QPushButton *addButton(QWidget *parent, QBoxLayout *layout, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(100);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}

// Opens the setting's existing key, writes its value, closes the key.
template <class Write>
void writeSetting(const char *name, Write write)
{
    const std::string key = RegKey(name);
    Registry reg;
    reg.setRootKeyCurrentUser();
    reg.openKey(key, false);
    // write gets the open registry and the key name, and writes the value under that same name.
    write(reg, key);
    reg.closeKey();
}

} // namespace

TVmSettings::TVmSettings(TMain &main, QWidget *parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("VmSettings"));
    setWindowTitle(QStringLiteral("Velmora beállítások"));
    setModal(false);
    resize(445, 576);

    // Every control sits on Panel1 in one vertical layout with 16-pixel margins.
    Panel1 = AddCreamPanel(this);
    auto *layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    WebChk = new QCheckBox(QStringLiteral("Internetes frissítés lekérdezés a program indításakor"), Panel1);
    WebChk->setObjectName(QStringLiteral("WebChk"));
    layout->addWidget(WebChk);

    GroupBox1 = new QGroupBox(QStringLiteral("Proxy használata"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *proxy = new QGridLayout(GroupBox1);
    Label1 = new QLabel(QStringLiteral("Proxy"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    HttpProxy = new QLineEdit(GroupBox1);
    HttpProxy->setObjectName(QStringLiteral("HttpProxy"));
    Port = new QLabel(QStringLiteral("Port"), GroupBox1);
    Port->setObjectName(QStringLiteral("Port"));
    HttpProxyPort = new QLineEdit(GroupBox1);
    HttpProxyPort->setObjectName(QStringLiteral("HttpProxyPort"));
    // The field is sized for "655350" plus 12 pixels, which leaves room for any port up to 65535.
    HttpProxyPort->setFixedWidth(HttpProxyPort->fontMetrics().horizontalAdvance(QStringLiteral("655350")) + 12);
    // The buddies let each label's mnemonic put focus in its field.
    Label1->setBuddy(HttpProxy);
    Port->setBuddy(HttpProxyPort);
    proxy->addWidget(Label1, 0, 0);
    proxy->addWidget(HttpProxy, 0, 1);
    proxy->addWidget(Port, 0, 2);
    proxy->addWidget(HttpProxyPort, 0, 3);
    // Column 1 stretches, so the proxy host field takes the spare width.
    proxy->setColumnStretch(1, 1);
    layout->addWidget(GroupBox1);

    chbUpgShow2 = new QCheckBox(QStringLiteral("Figyelmeztetés fölugró ablakban"), Panel1);
    chbUpgShow2->setObjectName(QStringLiteral("chbUpgShow2"));
    layout->addWidget(chbUpgShow2);

    CloseSettings = addButton(Panel1, layout, "CloseSettings", "&Tovább");
    // As the default button, Enter presses CloseSettings, which closes and so saves.
    CloseSettings->setDefault(true);

    GroupBox2 = new QGroupBox(QStringLiteral("Internetes lekérdezés tesztelése"), Panel1);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *test = new QVBoxLayout(GroupBox2);
    HttpChk = addButton(GroupBox2, test, "HttpChk", "Lekérdezés indul");
    ChkMemo = new QPlainTextEdit(GroupBox2);
    ChkMemo->setObjectName(QStringLiteral("ChkMemo"));
    ChkMemo->setReadOnly(true);
    test->addWidget(ChkMemo, 1);
    SettingsQuit = addButton(GroupBox2, test, "SettingsQuit", "Kilép");
    // Stretch 1 gives the test group, with its log, the dialog's remaining height.
    layout->addWidget(GroupBox2, 1);

    on(CloseSettings, &QPushButton::clicked, this, [this](bool) { CloseSettingsClick(); });
    on(SettingsQuit, &QPushButton::clicked, this, [this](bool) { SettingsQuitClick(); });
    on(HttpChk, &QPushButton::clicked, this, [this](bool) { HttpChkClick(); });
}

void TVmSettings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring from minimised. These
    // skip reloading, so unsaved edits in the fields survive.
    if (!event->spontaneous())
        guard([this] { FormShow(); });
}

void TVmSettings::done(int r)
{
    bool saved = false;
    // saved stays false unless FormClose returns true. QDialog::done is then skipped and the
    // dialog stays open.
    guard([&] { saved = FormClose(); });
    if (saved)
        QDialog::done(r);
}

void TVmSettings::FormShow()
{
    WebChk->setChecked(RegReadBool(RegKey("CheckUpg")));
    chbUpgShow2->setChecked(RegReadBool(RegKey("UpgShow")));
    // The registry holds CP1250 bytes, which are converted to QString for the field.
    // WriteSettingsToReg converts them back.
    HttpProxy->setText(text::fromCp1250(RegReadStr(RegKey("HttpProxy"))));
    HttpProxyPort->setText(text::fromCp1250(RegReadStr(RegKey("ProxyPort"))));
}

bool TVmSettings::FormClose()
{
    return WriteSettingsToReg();
}

void TVmSettings::CloseSettingsClick()
{
    // QDialog's close goes through reject to done, which does the saving.
    close();
}

void TVmSettings::SettingsQuitClick()
{
    ChkMemo->clear();
    // After a successful write, close still passes through done, which writes the same values once
    // more.
    if (WriteSettingsToReg())
        close();
}

bool TVmSettings::WriteSettingsToReg()
{
    const std::string proxy = text::toCp1250(HttpProxy->text());
    const std::string port = text::toCp1250(HttpProxyPort->text());
    // Every check converts the port; a wrong one is stopped here, where
    // the user can still mend it.
    if (!proxy.empty()) {
        try {
            ProxyPortOf(port);
        } catch (const ConvertError &) {
            dialogs().showMessage(QStringLiteral("A proxy portja 1 és 65535 közötti egész szám legyen, "
                                                 "a beállítások nincsenek mentve."));
            HttpProxyPort->setFocus();
            HttpProxyPort->selectAll();
            // Nothing has been written yet. Returning false keeps done and the test from going on.
            return false;
        }
    }
    // Both check boxes are read before any key is touched. Each setting then opens and closes its
    // own key.
    const bool check = WebChk->isChecked();
    const bool show = chbUpgShow2->isChecked();
    writeSetting("CheckUpg", [&](Registry &reg, const std::string &key) { reg.writeBool(key, check); });
    writeSetting("UpgShow", [&](Registry &reg, const std::string &key) { reg.writeBool(key, show); });
    writeSetting("HttpProxy", [&](Registry &reg, const std::string &key) { reg.writeString(key, proxy); });
    writeSetting("ProxyPort", [&](Registry &reg, const std::string &key) { reg.writeString(key, port); });
    return true;
}

// The settings are saved first, so the proxy just typed is the one used.
void TVmSettings::HttpChkClick()
{
    ChkMemo->clear();
    ChkMemo->appendPlainText(QStringLiteral("Lekérdezés indul"));
    // A refused save ends the test after the start line, and its message has already been shown.
    if (!WriteSettingsToReg())
        return;
    // UpgChecked is reset before the check starts. The end line is appended only after
    // StartHttpUpgCheck returns.
    m_main.UpgChecked = false;
    m_main.StartHttpUpgCheck(true);
    ChkMemo->appendPlainText(QStringLiteral("Lekérdezés vége"));
}

} // namespace vm
