#pragma once
// The single-window program's main window: one page control with a page per
// function, the start picture over it, the data-currency banner in the
// caption, the master name lists the pages copy from, and the navigation
// between pages. The page that sent the user to the description page or to
// the prescription page is remembered (CallerTab), so that the back button
// of either returns there.
//
// The pages themselves are widgets of pages/, put on their sheets in
// Tvm::CreatePages; they reach this window through vm::Navigator.

#include "pages/pagecontext.h"
#include "pages/pageslots.h"
#include "pages/startup.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace vm {

class RpPage;
class SzjPage;

// Registers the pictures the window is built with (the start and about
// pictures); the window does it itself, the entry earlier to decode them.
void InitResources();

class Tvm : public QWidget, public Navigator {
    Q_OBJECT
public:
    // startCmdLine: the command line without the program name. Creating the
    // window runs FormCreate; its first showing runs FormShow.
    explicit Tvm(std::string startCmdLine, QWidget *parent = nullptr);
    ~Tvm() override;

    // 0, or the exit code with which the program must end because its
    // start-up data are unusable (checked by the entry before showing).
    int exitCode() const { return m_exitCode; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void MainPageChanging(QWidget *leaving);
    void MainPageChange();
    void TabMainSegedletChanging(QWidget *leaving);
    void TabMainSegedletChange();
    void BackToClick();
    void BackToCallerTabClick();
    void TabRpEnter();
    void WeiterClick();

    void CheckZarasInf();
    void LoadNevrendLists();

    // Navigator.
    void GoToLeirTab(int drugIdx, QWidget *caller) override;
    void GoToRpTab(QWidget *caller) override;
    void SendToRp(QWidget *caller, const RpItem &item) override;
    void AddToSzakjav(bool withDrug) override;
    void AddSzjMemoLine(const std::string &line) override;
    void FillSzjBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor) override;
    void ReloadPatient() override;
    void SetGyTapItems(SimpleCombo *target, int kind) override;
    QWidget *CallerTab() const override { return m_callerTab; }
    QWidget *TabSheet(Sheet s) const override;
    void ShowTab(QWidget *sheet) override;
    void SetHighlighted(QWidget *sheet, bool on) override;
    bool Highlighted(QWidget *sheet) const override;
    void SetCallerTab(QWidget *sheet) override;
    void ShowBackTo(QWidget *caller) override;
    void GoToLeirTabKind(int drugIdx, int kind, QWidget *caller) override;
    void ShowHelpTopic(int item) override;
    void GoToLeirTabByName(const QString &name, QWidget *caller) override;

    // The tab sheet that holds w (w itself when it is a sheet), or nullptr.
    QWidget *SheetOf(QWidget *w) const;
    // The caption of a sheet's tab.
    QString TabCaption(QWidget *sheet) const;

    // Today's date for the banner's age check; tests set their own.
    void SetClock(std::function<QDate()> today) { m_today = std::move(today); }
    // Full path of the update checker started at the first showing, or "".
    const std::string &CheckerStarted() const { return m_checkerStarted; }

    PageContext Context();
    // The page unit on sheet (a tab sheet of this window), built now if it
    // has not been yet; nullptr for a sheet without one. Pages are built
    // when their sheet is first shown outside the start picture, or when
    // the window needs them.
    QWidget *PageOn(QWidget *sheet);
    // The prescription page on TabRp.
    RpPage *Rp() { PageOn(TabRp); return m_rp; }
    // The specialist's recommendation page on TabSzj.
    SzjPage *Szj() { PageOn(TabSzj); return m_szj; }

    // Controls. Every sheet is a plain widget with a vertical layout; a page
    // widget goes into it.
    QTabWidget *MainPage;
    QWidget *TabLeir, *TabRef, *TabRp, *TabHa, *TabMh, *TabFoNo, *TabMagi, *TabKh, *TabSe,
        *TabSegedlet, *TabAbout;
    // The inner page control of TabKh and its sheets: the interaction page's own.
    QTabWidget *Tab = nullptr;
    QWidget *GyTab = nullptr, *ETab = nullptr, *ATCTab = nullptr, *EredmenyTab = nullptr;
    QTabWidget *TabMainSegedlet;
    QWidget *TabSzj, *TabKgy, *TabBno, *TabTam;
    QTabWidget *TabAboutSub;
    QWidget *TabNevjegy, *TabHelp;
    QLabel *NevjegyPicture;
    QPushButton *BackTo;            // on TabLeir
    QPushButton *BackToCallerTab;   // on TabRp
    QWidget *Phs0Panel;
    QLabel *phs0;
    QPushButton *Weiter;

    // The master name lists (the drugs, the nutrition products).
    QStringList GyCb, TapCb;

    std::string StartCmdLine;
    std::string ZarasInfo;    // line 1 of zaras.inf
    std::string ZarasDatum;   // line 2: the data closing date

    SharedState shared;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void CreatePages();
    void StartUpdateChecker();
    void WireHighlighting(QTabWidget *pages, void (Tvm::*changing)(QWidget *), void (Tvm::*change)());
    QTabWidget *PageControlOf(QWidget *sheet) const;
    void FocusSheet(QWidget *sheet);

    // A page unit and how its sheet gets it.
    struct PageSlot {
        QWidget *sheet;
        std::function<QWidget *()> build;
        QWidget *page = nullptr;
        bool building = false;
    };
    template <class Page>
    void AddPage(QWidget *sheet, std::function<void(Page *)> built = {});
    // The pages of the sheets that are up, once the start picture is gone.
    void BuildShownPages();

    std::vector<PageSlot> m_pages;
    std::string m_helpRtf;          // VMHELP.RTF, read at creation
    bool m_namesLoaded = false;     // the master name lists are filled
    QWidget *m_callerTab = nullptr;
    DescriptionSlot *m_description = nullptr;
    RpPage *m_rp = nullptr;
    SzjPage *m_szj = nullptr;
    HelpSlot *m_help = nullptr;
    std::function<QDate()> m_today;
    std::string m_startDir;
    std::string m_checkerStarted;
    int m_exitCode = 0;
    bool m_shown = false;
    int m_codeMovesPages = 0;   // > 0 while code sets an active page
};

} // namespace vm
