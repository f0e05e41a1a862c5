#pragma once
// The description page (TabLeir): a product chosen from the name list is
// described in Leiras1, with buttons that jump to its sections.
//
// The back button BackTo sits on the same sheet but belongs to the main
// window, which owns the navigation.

#include "pages/pageslots.h"
#include "pages/pagecontext.h"

#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace vm {

class JumpButtons;
class RichEdit;
class SimpleCombo;

class LeirPage : public QWidget, public DescriptionSlot {
    Q_OBJECT
public:
    explicit LeirPage(PageContext ctx, QWidget *parent = nullptr);

    // Controls.
    SimpleCombo *GyList2() override { return m_gyList2; }
    RichEdit *Leiras1() { return m_leiras1; }
    JumpButtons *Jumps() { return m_jumps; }
    QRadioButton *GyTapRb2Button(int item) { return item == 0 ? m_gyRb : m_tapRb; }
    // GyTapRb2's item: 0 "Gyógyszer", 1 "Tápszer".
    int GyTapRb2() const;
    // Sets GyTapRb2's item as a click does: a change runs GyTapRb2Click.
    void SetGyTapRb2(int item);

    // Handlers.
    void GyList2Change();
    void GyTapRb2Click();
    void TabLeirShow() {}

    // The description part of sending the user here from another page:
    // back to "Gyógyszer" if needed, GyList2 selects drugIdx, and drugIdx is
    // rendered while the box is hidden.
    void ShowDrugForCaller(int drugIdx) override;
    void ShowProductForCaller(int drugIdx, int kind) override;

private:
    void Describe(int drugIdx, bool clearFirst);

    PageContext m_ctx;
    SimpleCombo *m_gyList2;
    QButtonGroup *m_gyTapRb2;
    QRadioButton *m_gyRb, *m_tapRb;
    RichEdit *m_leiras1;
    JumpButtons *m_jumps;
    bool m_selectingForCaller = false;
};

} // namespace vm
