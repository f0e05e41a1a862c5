#pragma once
// The multi-window program's main window: the start picture, the menu that
// opens every other window, the data-currency banner in the caption, and
// the update check that runs about a minute after start (and by hand from
// the settings dialog).
//
// The other windows are created by the entry (winmain.h) and handed over
// in Windows, one for every item of the menu. The window is the pages' Navigator over the other windows (the calls of
// pages/pagecontext.h, vm column) and holds the program's one SharedState.

#include "multi/upginfo.h"
#include "pages/pagecontext.h"
#include "platform/http.h"

#include <QDate>
#include <QMainWindow>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace vm {

class SimpleCombo;
class TGyKozos;
class THelpForm;
class TMsgDlg;
class TRp;
class TVmSettings;
class Tszj;

// The windows the menu opens (a window left out, as some tests do, is nullptr
// and its item does nothing).
struct MultiWindows {
    QWidget *Gylist = nullptr;      // "&Leírások"
    QWidget *Kh = nullptr;          // "&Kölcsönhatás - ATC"
    TGyKozos *GyKozos = nullptr;    // the shared description window
    QWidget *HaForm = nullptr;      // "&Hatóanyag"
    QWidget *Rend = nullptr;        // "&Rendeletek"
    QWidget *Mh = nullptr;          // "&Mellékhatás"
    TRp *Rp = nullptr;              // the prescription window
    QWidget *BnoForm = nullptr;     // "&Bno"
    QWidget *Segedeszk = nullptr;   // "&Segédeszköz"
    QWidget *FoNoForm = nullptr;    // "&FoNo"
    QWidget *MagiForm = nullptr;    // "Saját Magi"
    QWidget *RefForm = nullptr;     // "&Részletes lista"
    QWidget *KgyForm = nullptr;     // "Köz&gyógy igazolás"
    Tszj *szj = nullptr;            // the specialist's recommendation
    TMsgDlg *MsgDlg = nullptr;
    TVmSettings *VmSettings = nullptr;
    THelpForm *Help = nullptr;      // the help viewer (F1, "Használati útmutató")
};

class TMain : public QMainWindow, public Navigator {
    Q_OBJECT
public:
    // startCmdLine: the command line without the program name. Creating
    // the window runs FormCreate; its first showing runs FormShow.
    explicit TMain(std::string startCmdLine, QWidget *parent = nullptr);
    ~TMain() override;

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void AllandoGyClick();

    // The update check; interactive reports a failed request and the
    // absence of a newer database, and always shows the notice when there
    // is one. Runs only when armed (UpgChecked clear) and not running.
    void StartHttpUpgCheck(bool interactive);

    // The windows the menu opens (set by the entry after creating them).
    MultiWindows Windows;
    // The state the windows' pages share, and what a window gives its page.
    SharedState shared;
    PageContext Context();

    // Navigator.
    void GoToLeirTab(int drugIdx, QWidget *caller) override;
    void GoToLeirTabCaptioned(int drugIdx, const QString &caption, QWidget *caller) override;
    void ShowHelpContext(int context) override;
    void GoToRpTab(QWidget *caller) override;
    void SendToRp(QWidget *caller, const RpItem &item) override;
    void AddToSzakjav(bool withDrug) override;
    void SetGyTapItems(SimpleCombo *target, int kind) override;
    QWidget *CallerTab() const override { return nullptr; }

    // Today's date for the banner's age check; tests set their own.
    void SetClock(std::function<QDate()> today) { m_today = std::move(today); }
    // The update request's time-out (5000 ms unless set).
    void SetUpgTimeout(int ms);

    // Controls.
    QLabel *ZQ1;
    QMenuBar *MainMenu1;
    QMenu *Edit1;
    QAction *RefMenu, *LeirMenu, *KhMenu, *HaMenu, *Mellkhats1, *FoNo1, *SajtMagi1, *Kzgygyigazols1,
        *AllandoGy;
    QAction *Rendeletek1, *Bno1, *Segdeszkz1, *Belltsok1, *Vge1;
    QTimer *Timer1;
    http::Client *NMHTTP1;

    bool UpgChecked = true;   // no check is due
    bool UpgBusy = false;     // a check is under way
    bool CheckUpg = true;     // the start-up check runs ("CheckUpg", read at creation)

    std::string StartCmdLine;
    std::string ZarasInfo;    // line 1 of zaras.inf
    std::string ZarasDatum;   // line 2: the data closing date

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenu();
    void LoadStartPicture();
    // Shows a window of the menu in front.
    void OpenWindow(QWidget *window);
    void AddChkLine(const QString &line);
    void HttpEvent(http::Event e);
    void ShowNotice(const UpgInfo &info, bool interactive);
    bool RecordInstalledLabel();

    std::function<QDate()> m_today;
    bool m_shown = false;
    bool m_closing = false;
};

// Fills a window's product-name list from nevrend.dat: kind 1 the drugs,
// kind 0 the nutrition products; then selects the first name and gives the
// list the focus. A missing nevrend.dat leaves it empty.
void FillNameCombo(SimpleCombo *combo, int kind);

// Releases the start-up tables.
void FreeGlobalData();

} // namespace vm
