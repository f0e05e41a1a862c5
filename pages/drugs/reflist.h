#pragma once
// The detailed drug list page (TabRef): every package of every drug of one
// ATC group side by side, with prices, subsidies, daily costs and TFX
// groups; the ATC tree with its searches; column widths kept in the
// registry.
//
// The multi-window program's detailed-list window is this page with the
// differences of RefListOptions::Window().

#include "pages/pagecontext.h"
#include "pages/drugs/refrow.h"

#include <QWidget>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vm {

class DamagedRecords;
class RefListView;
class SimpleCombo;

namespace files { class TextFile; }

// Where the page and the window differ.
struct RefListOptions {
    int columns = kRefColumns;             // the window has no "Niche" and "Db/doboz"
    const char *payableCaption = "Fizetendo";
    const char *nextCaption = "Kö&vetkezo";
    int limit = 1200;                      // drugs a listing shows; one more is read and reported
    // The panel under the list (description and prescription buttons, the
    // TT box). Without it HideTT is only read, as the program set it.
    bool selectionPanel = true;
    bool ttPrefix = true;                  // "TT - " before a deregistered package
    bool newMarkOnDeregistered = false;    // "Új" marks deregistered packages too
    bool fillNeedsName = false;            // nothing is listed while no name is chosen
    bool selectChosenDrugRow = true;       // a drug choice selects its first row
    bool typingDisablesNext = false;       // a changed search text disables "next"
    bool editableCaptions = false;         // row captions edited in place
    // The window: the first showing reads HideTT from VM.INI and the names
    // come without a choice; every activation empties and focuses the name
    // edit (the page instead does that on every showing).
    bool window = false;
    int helpContext = 0;                   // F1 and the help button: 0 the help page's topic

    static RefListOptions Window();
};

class RefListPage : public QWidget {
    Q_OBJECT
public:
    explicit RefListPage(PageContext ctx, QWidget *parent = nullptr, RefListOptions options = {});
    ~RefListPage() override;

    const RefListOptions &options() const { return m_options; }

    // Controls. RefSubPanel, ShowGyOnLeirTab, GoToRpTab and TkNeMutass are
    // nullptr without the selection panel.
    RefListView *RefLst;
    SimpleCombo *Gylist;
    QGroupBox *GyTapRb;             // "Gyógyszer" (item 0), "Tápszer" (item 1)
    QTreeWidget *AtcTree;
    QCheckBox *ShowAtcList;
    QPushButton *TfxNorm, *TfxTerkot, *TfxTerment;
    QPushButton *KgyAdd;
    QWidget *RefSubPanel;
    QPushButton *ShowGyOnLeirTab, *GoToRpTab;
    QCheckBox *TkNeMutass;
    QGroupBox *AtcSzovegGrp;
    QLineEdit *AtcTxtEdt;
    QPushButton *AtcTxtKeres, *AtcTxtNext;
    QGroupBox *AtcKodGrp;
    QLineEdit *AtcKodEdt;
    QPushButton *AtcKodKeres;
    QPushButton *HasznalatiUtmutato;
    QGroupBox *GroupBox1;
    QPushButton *SaveColWidth, *DefColWidth;

    int GyTapRbItemIndex() const;
    void setGyTapRbItemIndex(int index);   // fires GyTapRbClick like a click

    // State.
    std::string CurAtc;                    // the ATC code being listed, as given
    std::string LastGyKey;                 // key line of the drug record read last
    TfxMarks marks;                        // bNorm, bEutk, bEutm
    std::string LastNormFix, LastEutkFix, LastEutmFix;
    int RefLstTag = -1;                    // the sort column, -1 for none
    bool PageInited = false;               // RefLoaded in the window

    // Handlers.
    void TabRefShow();
    void FormShow();                       // the first-show work (the window's show handler)
    void FormActivate();
    void AtcTxtEdtChange();
    void GylistClick();
    void GyTapRbClick();
    void TkNeMutassClick();
    void RefLstKeyUp();
    void ShowGyOnLeirTabClick();
    void RefLstColumnClick(int column);
    void AtcTreeDblClick();
    void AtcKodKeresClick();
    void AtcTxtKeresClick();
    void AtcTxtNextClick();
    void ShowAtcListClick();
    void TfxNormClick();
    void TfxTerkotClick();
    void TfxTermentClick();
    void SaveColWidthClick();
    void DefColWidthClick();
    void RefLstDblClick();
    void RefLstMouseDown(Qt::MouseButton button);
    void HasznalatiUtmutatoClick();
    void GoToRpTabClick();
    void KgyAddClick();

    // Operations.
    void bFillSameAtc(const std::string &atc, int mode);
    // Adds drug drugIdx's package rows; damaged notes a record that is
    // another drug's, which adds none.
    void GetDailyPrice(files::TextFile &nevpos, files::TextFile &gyful, int mode, const std::string &drugName,
                       int drugIdx, std::vector<RefRow> &rows, DamagedRecords &damaged);
    void ResetLastFixVars();
    void ShowRefSubPanel();
    // Applies the stored widths; false when a registry error was shown.
    bool LoadRefColWidths();

    // The page's drug limit: a listing shows at most one more and reports it.
    static constexpr int kMaxDrugs = 1200;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildControls();
    void connectHandlers();
    void tfxClick(int column, std::string &storedId, int mode);
    // Walks the ATC tree's nodes while a node stands for an AtcCodeTab
    // entry; the first whose entry equals code exactly, or -1.
    int findAtcCode(const std::string &code) const;
    // Walks the ATC tree's nodes from index from while a node stands for
    // an AtcCodeTab entry; the first node whose upper-cased text contains
    // t, or -1.
    int findAtcText(const QString &t, int from) const;
    void selectAtcNode(int index);

    PageContext m_ctx;
    RefListOptions m_options;
    QButtonGroup *m_gyTapGroup;
    std::vector<QTreeWidgetItem *> m_atcNodes;   // the ATC tree in absolute-index order
    bool m_leftForABox = false;                  // the window went inactive under a modal box
};

} // namespace vm
