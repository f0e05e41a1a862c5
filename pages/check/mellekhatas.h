#pragma once
// The side-effect page (TabMh, "Mellékhatás"): which drugs can cause a
// side effect chosen in the side-effect tree, all of them or only those the
// patient takes. The drugs come from the index pair mhindin.dat / mhind.dat.
//
// The taken-drug list is the program-wide TakenDrugs, shown here whichever
// page changed it; the found rows keep their own drugs (druglists.h). A
// search lists at most SharedState::FoundLimit() drugs (1200 in vmprj, 600
// in vm). vm's side-effect window hosts the page with the differences of
// MhPageOptions.

#include "pages/drugs/druglists.h"
#include "pages/pagecontext.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QTreeWidget;

namespace vm {

class SettingsSplitter;
class SimpleCombo;

// Where vm's side-effect window differs from vmprj's page.
struct MhPageOptions {
    Refusal refusal = Refusal::Message;   // the 21st drug
    bool takenDblClickDescribes = false;  // a double click on a taken drug describes it
    int helpContext = 0;                  // F1: 0 none
    bool firstNameChosen = false;         // the first show chooses the first drug name

    static MhPageOptions Window();   // vm's side-effect window
};

class MhPage : public QWidget {
    Q_OBJECT
public:
    explicit MhPage(PageContext ctx, QWidget *parent = nullptr, MhPageOptions options = {});

    // Controls.
    SimpleCombo *GyListMh;
    QPushButton *GyToList, *GyListMegnez;
    QListWidget *MhSzedettGyList;
    QPushButton *SzGyTorol, *SzGyListatTorol;
    QTreeWidget *MhTree;
    QPushButton *MhKeres;
    QListWidget *MhGyList;
    QPushButton *GyMegnez;
    SettingsSplitter *Split;

    bool PageInited = false;

    // Handlers.
    void TabMhShow();
    void AddSzGyMh();   // GyToList's click and GyListMh's double click
    void GyListMegnezClick();
    void SzGyTorolClick();
    void SzGyListatTorolClick();
    void MhTreeChange();
    void MhKeresClick();
    void GyMegnezClick();   // also MhGyList's double click
    void MhSzedettGyListDblClick();

    // The searches: they fill FoundList and end it with drugIdx -1. False
    // when nothing is to be listed (a message said why).
    bool FillMhIdxList(int node);
    bool FillMhSpecIdxList2(int node);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void TakenDrugsChanged();

    PageContext m_ctx;
    MhPageOptions m_options;
};

} // namespace vm
