#pragma once
// The description page (TabLeir): a product chosen from the name list is
// described in Leiras1, with buttons that jump to its sections.
//
// The back button BackTo sits on the same sheet but belongs to the main
// window, which owns the navigation.
//
// The multi-window program's drug-list window is this page with the
// differences of LeirPageOptions::DrugListWindow(): its own first showing
// (the names, the TT setting of VM.INI), the TT check box, the same-ATC
// panel, and a notice on a right click in the description.

#include "pages/pageslots.h"
#include "pages/pagecontext.h"
#include "pages/drugs/leirasjump.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QRadioButton;
class QShowEvent;

namespace vm {

class JumpButtons;
class RichEdit;
class SameAtcPanel;
class SimpleCombo;

struct LeirPageOptions {
    const JumpTable *jumps = &LeirJumps();
    const char *drugsCaption = "Gyógyszer";
    const char *tapCaption = "Tápszer";
    // The drug-list window: the first showing fills the names and reads the
    // TT setting; the TT box, the same-ATC panel and the right-click notice.
    bool drugListWindow = false;
    int helpContext = 0;   // F1: 0 none

    static LeirPageOptions DrugListWindow();
};

class LeirPage : public QWidget, public DescriptionSlot {
    Q_OBJECT
public:
    explicit LeirPage(PageContext ctx, QWidget *parent = nullptr, LeirPageOptions options = {});

    // Controls. In the drug-list window GyList2 is Gylist, the two radio
    // buttons RBGyogyszer and RBTapszer.
    SimpleCombo *GyList2() override { return m_gyList2; }
    RichEdit *Leiras1() { return m_leiras1; }
    JumpButtons *Jumps() { return m_jumps; }
    QRadioButton *GyTapRb2Button(int item) { return item == 0 ? m_gyRb : m_tapRb; }
    QCheckBox *TTNemKell() { return m_ttNemKell; }          // nullptr on the page
    SameAtcPanel *Panel() { return m_panel; }               // nullptr on the page
    // GyTapRb2's item: 0 "Gyógyszer", 1 "Tápszer".
    int GyTapRb2() const;
    // Sets GyTapRb2's item as a click does: a change runs GyTapRb2Click.
    void SetGyTapRb2(int item);

    // Handlers.
    void GyList2Change();
    void GyTapRb2Click();
    void TabLeirShow() {}
    // The drug-list window's.
    void FormShow();
    void TTNemKellClick();

    bool GylistLoaded = false;

    // The description part of sending the user here from another page:
    // back to "Gyógyszer" if needed, GyList2 selects drugIdx, and drugIdx is
    // rendered while the box is hidden.
    void ShowDrugForCaller(int drugIdx) override;
    void ShowProductForCaller(int drugIdx, int kind) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Describe(int drugIdx, bool clearFirst);
    // FillNameCombo: the names of the list the radio buttons stand on, the
    // first chosen (and described, as every choice is).
    void FillNames();

    PageContext m_ctx;
    LeirPageOptions m_options;
    SimpleCombo *m_gyList2;
    QButtonGroup *m_gyTapRb2;
    QRadioButton *m_gyRb, *m_tapRb;
    RichEdit *m_leiras1;
    JumpButtons *m_jumps;
    QCheckBox *m_ttNemKell = nullptr;
    SameAtcPanel *m_panel = nullptr;
    bool m_selectingForCaller = false;
    bool m_toldNotStored = false;
};

} // namespace vm
