#pragma once
// The active-ingredient page (TabHa): the products containing a chosen
// active ingredient are listed (from the haindinf.dat / haind.dat index
// pair) and the one chosen is described in GyLeiro.
//
// The multi-window program's active-ingredient window is this page with
// the differences of HaPageOptions.

#include "pages/pagecontext.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace vm {

class JumpButtons;
class RichEdit;
class SimpleCombo;

struct HaPageOptions {
    int limit = 1200;                  // products listed at most
    bool jumpButtons = true;
    // A changed text or selection of HaList clears the found products and
    // the description (else a click clears only the found products).
    bool listChangeClearsAll = false;
    // HaList is filled when the page is made, once, not at its first showing.
    bool loadAtCreation = false;
    bool rightClickNotice = false;     // a right click in GyLeiro tells where to prescribe
    int helpContext = 0;               // F1: 0 none

    // The multi-window program's active-ingredient window.
    static HaPageOptions Window();
};

class HaPage : public QWidget {
    Q_OBJECT
public:
    explicit HaPage(PageContext ctx, QWidget *parent = nullptr, HaPageOptions options = {});

    // Controls.
    SimpleCombo *HaList() { return m_haList; }
    QPushButton *HaKeres() { return m_haKeres; }
    QListWidget *HaGyList() { return m_haGyList; }
    RichEdit *GyLeiro() { return m_gyLeiro; }
    JumpButtons *Jumps() { return m_jumps; }   // nullptr without jump buttons

    bool PageInited = false;

    // Handlers.
    void TabHaShow();
    void HaKeresClick();
    void HaListClick();
    void HaListChange();
    void HaGyListClick();

    // Fills HaList from harend2.dat (current directory), one name per line;
    // a missing file raises FileOpenError.
    void LoadHaList();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PageContext m_ctx;
    HaPageOptions m_options;
    SimpleCombo *m_haList;
    QPushButton *m_haKeres;
    QListWidget *m_haGyList;
    RichEdit *m_gyLeiro;
    JumpButtons *m_jumps = nullptr;
};

} // namespace vm
