#pragma once
// What a page is given by the window that holds it: the global tables, the
// state that several pages share, and the navigation between pages.
//
// Who implements Navigator: vmprj's main window Tvm (single/Vmmain) over its
// page controls, and vm's main window TMain (multi/Vmmain) over its windows.
// Call by call:
//
//   call                 vmprj (Tvm)                        vm (TMain)
//   GoToLeirTab(Kind)    description page to the front,     the description window, captioned
//                        back button to the caller          with the drug; no way back
//   GoToLeirTabByName    description page, name searched    the description window, the same
//   GoToLeirTabCaptioned GoToLeirTab                        the description window, captioned
//                                                           with the caller's entry text
//   GoToRpTab, SendToRp  prescription page; the caller      the prescription window (TRp) to the
//                        is remembered for the back button  front; the sender stays open behind
//   AddToSzakjav         the recommendation page            the recommendation window (Tszj),
//                                                           which comes up unless it refuses
//   AddSzjMemoLine,      the recommendation page's free     nothing: the window has no free
//   FillSzjBlocks        text, its patient and doctor       text, and takes the patient with
//                                                           each item
//   ReloadPatient        the prescription page re-reads     nothing: the window reads the
//                                                           patient with every item
//   SetGyTapItems        copies its master name lists       the lists of nevrend.dat
//   CallerTab            the page that sent the user        nullptr
//   TabSheet, ShowTab,   its tab sheets and their marks     the defaults below: no sheets
//   SetHighlighted, ...
//   ShowHelpTopic        the help page's topic              the help viewer at its chapter
//   ShowHelpContext      nothing (no context help)          the help viewer at the chapter the
//                                                           context number names
//
// A page that runs in both programs takes, where the two differ, a small
// variant description from its host (limits, captions, which panels exist;
// RpVariant, SzjVariant). vm's windows host their pages as
// multi/pagewindow.h shows, each with a tree-search cursor of its own
// (PageContext::OwnSearchPos).

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

class QWidget;

namespace vm {

class GlobalData;
class SimpleCombo;
class TRp2;
class TRp3;
class TQRf;
struct RpItem;

// One entry of the found list: a drug index and its flag.
struct FoundEntry {
    int drugIdx = -1;
    int flag = 0;
};

// Tells the pages that show the taken-drug list that it changed, so that
// every page's box shows the one list, whichever page changed it.
class SharedSignals : public QObject {
    Q_OBJECT
public:
    enum class Change { Added, Removed, Cleared };

    SharedSignals() = default;
    // Assigning a whole SharedState (a fresh start) keeps who listens.
    SharedSignals(const SharedSignals &) : QObject() {}
    SharedSignals &operator=(const SharedSignals &) { return *this; }

signals:
    void takenDrugsChanged(vm::SharedSignals::Change change);
};

// State shared by several pages (one object per program).
struct SharedState {
    static constexpr int kMaxTaken = 20;
    static constexpr int kMaxEll = 20;
    // The found list's entries, its end marker included: vmprj's searches
    // fill 1201, vm's 601 (its host sets FoundSize before a page runs).
    static constexpr int kFoundSizeVmprj = 1201;
    static constexpr int kFoundSizeVm = 601;

    std::vector<int> TakenDrugs;          // drug indices the patient takes (at most 20)
    std::vector<int> SelectedEll;         // selected contraindications (at most 20)
    std::vector<FoundEntry> FoundList;    // last search result
    int FoundSize = kFoundSizeVmprj;
    // The drugs a search may list: one entry stays for the end marker.
    int FoundLimit() const { return FoundSize - 1; }
    int SearchPos = 0;                    // vmprj's one tree-search cursor (PageContext::SearchPos)

    // The taken-drug list is changed only through these, which tell every
    // page through signals.
    enum class AddResult { Added, AlreadyThere, Full };
    AddResult AddTakenDrug(int drugIdx);
    void RemoveTakenDrugAt(int pos);      // a position outside the list does nothing
    void ClearTakenDrugs();
    SharedSignals notify;

    // The specialist's recommendation item fields (Windows-1250): the drug
    // sender of the detailed list clears them and sets SzjAtc, SzjErosseg and
    // SzjBevitel; the prescription's hand-over sets SzjBno and the decree
    // fields; the recommendation page consumes them.
    std::string SzjBno, SzjAtc, SzjHatoanyag, SzjErosseg, SzjBevitel, SzjAdagolas, SzjEmeltMertek,
        SzjEmeltPont, SzjKiemeltPont, SzjIdotartam;

    // Printing: the two prescription print forms that the program creates at
    // start (not owned), and the data closing date of zaras.inf ("yyyy.mm.dd.").
    TRp2 *Rp2 = nullptr;
    TRp3 *Rp3 = nullptr;
    std::string ZarasDatum;
    // The recommendation page has been set up by a completed AddToSzakjav;
    // the prescription's hand-over clears it so that a drug always adds a row.
    bool SzjInited = false;
    // The recommendation's print form, created by the program at start (not owned).
    TQRf *QRf = nullptr;
};

// The tab sheets of the single-window program's page controls, for pages
// that move the user to another page (Navigator::TabSheet).
enum class Sheet {
    Leir, Ref, Rp, Ha, Mh, FoNo, Magi, Kh, Se, Segedlet, About,   // MainPage
    KhGy, KhEll, KhAtc, KhEredmeny,                                 // Tab on TabKh
    Szj, Kgy, Bno, Tam,                                             // TabMainSegedlet
    Nevjegy, Help,                                                  // TabAboutSub
};

class Navigator {
public:
    virtual ~Navigator() = default;

    // Shows drug drugIdx on the description page; caller is remembered for
    // the back button. drugIdx -1 does nothing.
    virtual void GoToLeirTab(int drugIdx, QWidget *caller) = 0;
    // Makes the prescription page current, remembering caller.
    virtual void GoToRpTab(QWidget *caller) = 0;
    // The item protocol (pages/rp/rpitem.h): puts item on the
    // prescription for the page caller, which the back button returns to.
    virtual void SendToRp(QWidget *caller, const RpItem &item) {}
    // The specialist's recommendation: adds the item fields of SharedState as
    // an item row, with the prescription page's patient (withDrug: a drug
    // of the prescription; false: a medical aid).
    virtual void AddToSzakjav(bool withDrug) {}
    // Appends a line of free text (Windows-1250) to the recommendation's memo.
    virtual void AddSzjMemoLine(const std::string &line) {}
    // Every patient re-read of the prescription page gives the
    // recommendation its patient block (name, address lines, birth date,
    // TAJ) and doctor block (name, address lines, phone, licence number).
    virtual void FillSzjBlocks(const std::array<std::string, 5> &patient, const std::array<std::string, 5> &doctor) {}
    // "Beteget, orvost beolvas": the prescription page re-reads the patient file.
    virtual void ReloadPatient() {}
    // Copies a master list into target: kind 1 drug names, kind 0 nutrition products.
    virtual void SetGyTapItems(SimpleCombo *target, int kind) = 0;
    // The page that last sent the user to the description or prescription page.
    virtual QWidget *CallerTab() const = 0;

    // Page moves for the pages that do them step by step. A program without
    // tab sheets (the multi-window one) leaves them as they are here.
    // The sheet of s, or nullptr.
    virtual QWidget *TabSheet(Sheet s) const { return nullptr; }
    // Makes sheet (or the sheet holding a page widget) the active page of its
    // page control and of the ones around it; its show handler runs before
    // this returns. Highlights are left alone.
    virtual void ShowTab(QWidget *sheet) {}
    // The page highlight: the sheet's tab is marked.
    virtual void SetHighlighted(QWidget *sheet, bool on) {}
    virtual bool Highlighted(QWidget *sheet) const { return false; }
    virtual void SetCallerTab(QWidget *sheet) {}
    // Shows the description page's back button "Visszalépés:" + caller's caption.
    virtual void ShowBackTo(QWidget *caller) {}
    // Leaves sheet from for the specialist's recommendation: from loses its
    // highlight, the recommendation and the page holding it get theirs.
    // Returns the recommendation's sheet, nullptr when there is none.
    QWidget *ShowSzjFrom(Sheet from)
    {
        SetHighlighted(TabSheet(from), false);
        QWidget *szj = TabSheet(Sheet::Szj);
        if (szj) {
            ShowTab(szj);
            SetHighlighted(TabSheet(Sheet::Segedlet), true);
            SetHighlighted(szj, true);
        }
        return szj;
    }

    // GoToLeirTab for a product of either name list: the description page's
    // list is switched to kind (1 drugs, 0 nutrition products) when it shows
    // the other one, and selects drugIdx's line of it.
    virtual void GoToLeirTabKind(int drugIdx, int kind, QWidget *caller) { GoToLeirTab(drugIdx, caller); }
    // The help page's topic list selects item and shows that topic.
    virtual void ShowHelpTopic(int item) {}
    // Context help (F1, a window's help button): the chapter of the help
    // text that the context number names, the contents when none does.
    virtual void ShowHelpContext(int context) {}
    // GoToLeirTab for a list whose entries name the drug their own way:
    // where the description has a caption of its own (vm's description
    // window) it becomes caption rather than the drug's name.
    virtual void GoToLeirTabCaptioned(int drugIdx, const QString &caption, QWidget *caller)
    {
        GoToLeirTab(drugIdx, caller);
    }
    // The description page for a drug named by text: the page that shows
    // caller loses its highlight, the description page comes to the front,
    // its name list's edit takes name and the first drug name that holds
    // name (letter case as written) is chosen and described; none: no
    // drug is chosen. No way back is remembered.
    virtual void GoToLeirTabByName(const QString &name, QWidget *caller) {}
};

struct PageContext {
    GlobalData &data;
    SharedState &shared;
    Navigator &nav;
    // A window of vm keeps a tree-search cursor of its own; vmprj's pages
    // share the one of SharedState.
    int *OwnSearchPos = nullptr;

    // The cursor the page's tree searches move.
    int &SearchPos() const { return OwnSearchPos ? *OwnSearchPos : shared.SearchPos; }
};

} // namespace vm
