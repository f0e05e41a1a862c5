#include "multi/Vmmain.h"

#include "core/globaldata.h"
#include "core/loader.h"
#include "core/regdefaults.h"
#include "multi/Settingsform.h"
#include "multi/Szakjav.h"
#include "multi/Vmgykozos.h"
#include "multi/Vmhelp.h"
#include "multi/Vmrp.h"
#include "multi/pagewindow.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "core/description.h"
#include "pages/Msgform.h"
#include "pages/drugs/druglists.h"
#include "pages/drugs/ttsetting.h"
#include "pages/rp/rp.h"
#include "pages/startup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>

namespace vm {

namespace {

QAction *addItem(QMenu *menu, const char *name, const char *caption, QKeySequence shortcut = {})
{
    auto *item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    return item;
}

QAction *addTopItem(QMenuBar *bar, const char *name, const char *caption)
{
    auto *item = bar->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// The lines of the update check's log, one per event of the request.
QString eventLine(http::Event e)
{
    switch (e) {
    case http::Event::ConnectionFailed: return QStringLiteral("Kapcsolódás sikertelen");
    case http::Event::Failure: return QStringLiteral("Hiba");
    case http::Event::InvalidHost: return QStringLiteral("Érvénytelen cím");
    case http::Event::Connect: return QStringLiteral("Kapcsolódás");
    case http::Event::Disconnect: return QStringLiteral("Szétkapcsolás");
    case http::Event::HostResolved: return QStringLiteral("Szerver megvan");
    case http::Event::PacketRecvd: return QStringLiteral("Adat érkezett");
    case http::Event::PacketSent: return QStringLiteral("Adat elment");
    case http::Event::Redirect: return QStringLiteral("Átirányítva");
    case http::Event::Status: return QStringLiteral("Státusz változott");
    case http::Event::Success: return QStringLiteral("Rendben");
    }
    return QString();
}

} // namespace

TMain::TMain(std::string startCmdLine, QWidget *parent)
    : QMainWindow(parent), StartCmdLine(std::move(startCmdLine))
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Velmora"));
    shared.FoundSize = SharedState::kFoundSizeVm;

    // The start picture, hidden until it has loaded.
    auto *client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    ZQ1 = new QLabel(client);
    ZQ1->setObjectName(QStringLiteral("ZQ1"));
    ZQ1->setAlignment(Qt::AlignCenter);
    ZQ1->hide();
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ZQ1);
    setCentralWidget(client);

    BuildMenu();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    on(Timer1, &QTimer::timeout, this, [this](auto &&...) { Timer1Timer(); });
    NMHTTP1 = new http::Client(this);
    on(NMHTTP1, &http::Client::event, this, [this](http::Event e) { HttpEvent(e); });

    resize(638, 400 + MainMenu1->sizeHint().height());
    guard([this] { FormCreate(); });
    Timer1->start();
}

TMain::~TMain() = default;

void TMain::BuildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu stays a bar of this window on every desktop.
    MainMenu1->setNativeMenuBar(false);

    Edit1 = MainMenu1->addMenu(QStringLiteral("&Gyógyszer"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->menuAction()->setObjectName(QStringLiteral("Edit1"));
    RefMenu = addItem(Edit1, "RefMenu", "&Részletes lista", Qt::CTRL | Qt::Key_R);
    LeirMenu = addItem(Edit1, "LeirMenu", "&Leírások", Qt::CTRL | Qt::Key_L);
    KhMenu = addItem(Edit1, "KhMenu", "&Kölcsönhatás - ATC", Qt::CTRL | Qt::Key_K);
    HaMenu = addItem(Edit1, "HaMenu", "&Hatóanyag", Qt::CTRL | Qt::Key_H);
    Mellkhats1 = addItem(Edit1, "Mellkhats1", "&Mellékhatás", Qt::CTRL | Qt::Key_M);
    FoNo1 = addItem(Edit1, "FoNo1", "&FoNo", Qt::CTRL | Qt::Key_F);
    SajtMagi1 = addItem(Edit1, "SajtMagi1", "Saját Magi", Qt::CTRL | Qt::Key_S);
    Kzgygyigazols1 = addItem(Edit1, "Kzgygyigazols1", "Köz&gyógy igazolás", Qt::CTRL | Qt::Key_G);
    AllandoGy = addItem(Edit1, "AllandoGy", "Állandó gyógyszerek listája", Qt::CTRL | Qt::Key_N);

    // The decrees' item was given Ctrl+R as well, but the key belongs to
    // "&Részletes lista", the first item in menu order that has it: a second
    // binding would only make Qt refuse the key as ambiguous whenever both
    // are live (the menu bar's own focus makes a widget shortcut live), and
    // a top item of the bar shows no key anyway. So it gets none.
    Rendeletek1 = addTopItem(MainMenu1, "Rendeletek1", "&Rendeletek");
    Bno1 = addTopItem(MainMenu1, "Bno1", "&Bno");
    Segdeszkz1 = addTopItem(MainMenu1, "Segdeszkz1", "&Segédeszköz");
    Belltsok1 = addTopItem(MainMenu1, "Belltsok1", "Beá&llítások");
    Vge1 = addTopItem(MainMenu1, "Vge1", "Vége");

    auto opens = [this](QAction *item, QWidget *MultiWindows::*window) {
        on(item, &QAction::triggered, this, [this, window](bool) { OpenWindow(Windows.*window); });
    };
    opens(RefMenu, &MultiWindows::RefForm);
    opens(LeirMenu, &MultiWindows::Gylist);
    opens(KhMenu, &MultiWindows::Kh);
    opens(HaMenu, &MultiWindows::HaForm);
    opens(Mellkhats1, &MultiWindows::Mh);
    opens(FoNo1, &MultiWindows::FoNoForm);
    opens(SajtMagi1, &MultiWindows::MagiForm);
    opens(Kzgygyigazols1, &MultiWindows::KgyForm);
    opens(Rendeletek1, &MultiWindows::Rend);
    opens(Bno1, &MultiWindows::BnoForm);
    opens(Segdeszkz1, &MultiWindows::Segedeszk);
    on(AllandoGy, &QAction::triggered, this, [this](bool) { AllandoGyClick(); });
    on(Belltsok1, &QAction::triggered, this, [this](bool) { OpenWindow(Windows.VmSettings); });
    on(Vge1, &QAction::triggered, this, [this](bool) { close(); });
}

void TMain::OpenWindow(QWidget *window)
{
    if (window)
        BringToFront(window);
}

void TMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    guard([this] { FormShow(); });
}

void TMain::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    m_closing = true;
    guard([this] { FormClose(); });
    // Closing the main window ends the program, whatever else is open.
    QCoreApplication::quit();
}

void TMain::FormCreate()
{
    // This program has no product niches: NICHE.DAT is not read.
    // Loaded beside the start of the application when the entry began it.
    if (!preload::takeTables(globals(), false))
        LoadGlobalData(globals(), false);
    InitRegDefaults();
    CheckUpg = RegReadBool(RegKey("CheckUpg"));
    ApplyZarasInf(*this, ZarasInfo, ZarasDatum, m_today ? m_today() : QDate::currentDate());
    shared.ZarasDatum = ZarasDatum;   // the prescription's barcode counts the data's age from it
    // Descriptions leave deregistered packages out as VM.INI says from the
    // start, also those asked for before a list window has been shown.
    HideTT = ReadHideTTSetting();

    if (StartCmdLine == "-gy" || StartCmdLine == "-r" || StartCmdLine == "-a") {
        // Only the menu shows.
        resize(width(), MainMenu1->sizeHint().height());
        return;
    }
    // The menu is the window's own and stays whatever the picture gives.
    LoadStartPicture();
}

// "Zq0.jpg" is a file of the installation, in the data directory.
void TMain::LoadStartPicture()
{
    const char *name = "Zq0.jpg";
    // Decoded beside the start of the application when the entry began it.
    preload::Picture picture;
    if (auto decoded = preload::takePicture(QString::fromLatin1(name))) {
        picture = std::move(*decoded);
    } else {
        const std::string path = files::resolve(name);
        picture.found = files::exists(path);
        if (picture.found)
            picture.image = QImageReader(QString::fromStdString(path)).read();
    }
    if (!picture.found) {
        errno = ENOENT;
        throw fileOpenError(name);
    }
    if (picture.image.isNull())
        throw std::runtime_error(text::cp("A(z) ") + name
                                 + text::cp(" kép nem jeleníthető meg: sérült, vagy nem JPEG kép."));
    ZQ1->setPixmap(QPixmap::fromImage(picture.image));
    ZQ1->show();
}

void TMain::FormShow()
{
    // The window a switch names comes up once this one is on the screen,
    // so that it stands in front with the focus.
    QTimer::singleShot(0, this, [this] {
        guard([this] {
            if (StartCmdLine == "-gy")
                OpenWindow(Windows.Gylist);
            else if (StartCmdLine == "-r")
                OpenWindow(Windows.RefForm);
            else if (StartCmdLine == "-a")
                AllandoGyClick();
        });
    });

    // Arms the update check for the next tick of Timer1, unless the user
    // turned the start-up check off.
    UpgBusy = false;
    UpgChecked = !CheckUpg;
}

void TMain::FormClose()
{
    FreeGlobalData();
}

void TMain::Timer1Timer()
{
    StartHttpUpgCheck(false);
}

// The prescription window with the patient's data and permanent drugs; an
// item then chosen there is a drug.
void TMain::AllandoGyClick()
{
    if (!Windows.Rp)
        return;
    RpItem item;   // a drug with no product, no texts; the patient is read
    item.kind = rikGy;
    SendToRp(this, item);
}

PageContext TMain::Context()
{
    return PageContext{globals(), shared, *this};
}

// The description window comes up with the drug, captioned with its name;
// the caller's window stays where it is.
void TMain::GoToLeirTab(int drugIdx, QWidget *caller)
{
    GoToLeirTabCaptioned(drugIdx, QString(), caller);
}

void TMain::GoToLeirTabCaptioned(int drugIdx, const QString &caption, QWidget *caller)
{
    if (Windows.GyKozos)
        Windows.GyKozos->ShowDrug(drugIdx, caption);
}

void TMain::ShowHelpContext(int context)
{
    if (Windows.Help)
        Windows.Help->ShowContext(context);
}

void TMain::GoToRpTab(QWidget *caller)
{
    if (Windows.Rp)
        BringToFront(Windows.Rp);
}

// The item protocol: the prescription window comes to the front with the
// item; the sending window stays open behind it.
void TMain::SendToRp(QWidget *caller, const RpItem &item)
{
    if (Windows.Rp)
        Windows.Rp->InitRpForm(item);
}

// The recommendation window takes the patient of the prescription window.
void TMain::AddToSzakjav(bool withDrug)
{
    if (!Windows.szj)
        return;
    std::array<std::string, 5> patient;
    if (Windows.Rp && Windows.Rp->PageBuilt())
        patient = Windows.Rp->Page()->SzjPatient();
    Windows.szj->AddToSzakjavForm(patient);
}

void TMain::SetGyTapItems(SimpleCombo *target, int kind)
{
    if (target)
        target->setItems(NevrendNames(globals(), kind));
}

void TMain::SetUpgTimeout(int ms)
{
    NMHTTP1->setTimeout(ms);
}

void TMain::AddChkLine(const QString &line)
{
    if (Windows.VmSettings)
        Windows.VmSettings->ChkMemo->appendPlainText(line);
}

void TMain::HttpEvent(http::Event e)
{
    AddChkLine(eventLine(e));
}

void TMain::StartHttpUpgCheck(bool interactive)
{
    if (UpgChecked || UpgBusy)
        return;
    UpgBusy = true;
    // Whatever the outcome, even an error shown by the caller, the check is done.
    struct Done {
        TMain *main;
        ~Done()
        {
            main->UpgBusy = false;
            main->UpgChecked = true;
        }
    } done{this};

    const std::string proxy = RegReadStr(RegKey("HttpProxy"));
    const std::string port = RegReadStr(RegKey("ProxyPort"));
    if (proxy.empty())
        NMHTTP1->setProxy(QString(), 0);
    else
        NMHTTP1->setProxy(text::fromCp1250(proxy), quint16(ProxyPortOf(port)));

    const std::string host = UpgHost();
    const http::Result reply = NMHTTP1->get(UpgUrl(host));
    if (m_closing)
        return;
    if (!reply.ok) {
        // A reply over the limit came from a server that is there.
        if (interactive && reply.tooLarge)
            dialogs().showMessage(QStringLiteral("Hiba: ") + text::fromCp1250(host)
                                  + QStringLiteral(" válasza nagyobb %1 KiB-nál, ezért nem dolgozható fel.")
                                        .arg(NMHTTP1->maxBodySize() / 1024));
        else if (interactive)
            dialogs().showMessage(QStringLiteral("Hiba: ") + text::fromCp1250(host) +
                                  QStringLiteral(" nem érhető el."));
        return;
    }
    if (reply.body.empty())
        return;

    const UpgInfo info = ParseUpgInfo(reply.body);
    if (!RecordInstalledLabel())
        return;
    if (SortsBefore(ZarasInfo, info.UpgVerzio))
        ShowNotice(info, interactive);
    else if (interactive)
        dialogs().showMessage(QStringLiteral("Nincsen újabb adatbázis a ") + text::fromCp1250(info.UpgOldal) +
                              QStringLiteral(" oldalon"));
}

// A newer installed database than the one last recorded turns the notice
// on again, even after the user turned it off.
bool TMain::RecordInstalledLabel()
{
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        const std::string version = RegKey("Version");
        reg.openKey(version, false);
        const std::string stored = reg.readString(version);
        if (SortsBefore(stored, ZarasInfo)) {
            reg.writeString(version, ZarasInfo);
            const std::string show = RegKey("UpgShow");
            reg.setRootKeyCurrentUser();
            reg.openKey(show, false);
            reg.writeBool(show, true);
        }
    } catch (const RegistryError &e) {
        showRegistryError(e);
        return false;
    }
    return true;
}

void TMain::ShowNotice(const UpgInfo &info, bool interactive)
{
    const QString page = text::fromCp1250(info.UpgOldal);
    if (TMsgDlg *notice = Windows.MsgDlg) {
        notice->Label1->setText(QStringLiteral("Frissítés elérhető a"));
        notice->Label2->setText(page);
        notice->Label3->setText(QStringLiteral("oldalon."));
        notice->Label4->setText(QStringLiteral("Az adatok lezárásának időpontja:"));
        notice->Label5->setText(text::fromCp1250(info.UpgZarasDatum));
    }
    setWindowTitle(windowTitle() + QStringLiteral(" - Frissítés elérhető a ") + page + QStringLiteral(" oldalon"));
    if ((RegReadBool(RegKey("UpgShow")) || interactive) && Windows.MsgDlg) {
        Windows.MsgDlg->show();
        Windows.MsgDlg->raise();
    }
}

void FillNameCombo(SimpleCombo *combo, int kind)
{
    if (!combo)
        return;
    combo->setItems(NevrendNames(globals(), kind));
    ChooseFirstName(combo);
}

void FreeGlobalData()
{
    globals() = GlobalData{};
}

} // namespace vm
