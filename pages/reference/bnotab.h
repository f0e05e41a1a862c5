#pragma once
// The BNO code table page (TabBno, "Bno"): the BNO tree of bno.tre, found
// by a piece of the nodes' text, either one hit after the other in the
// tree or all hits listed (code, TAB, description); the list can be copied
// to the clipboard. The page keeps its own copy of the tree, apart from
// the prescription page's. vm's "Bno kereső" window hosts the page with the
// differences of BnoPageOptions.

#include "pages/pagecontext.h"
#include "pages/treesearch.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vm {

class RadioGroup;
class SettingsSplitter;
class TabListBox;

// Where vm's BNO search window differs from vmprj's page (the window's
// search position is its own through PageContext::OwnSearchPos).
struct BnoPageOptions {
    // The letter-case box aAChb "kisbetű=&NAGYBETŰ" (checked at start).
    // Unchecked, a node is a hit when it holds the text as typed, a listed
    // hit is its node text unchanged, and "next" selects the next hit
    // whatever the radio group shows; checked, a "next" after the group
    // was switched to "Listában felsorolva" lists every further hit.
    bool letterCaseBox = false;
    bool clickOpensTree = true;        // false: only a double click on a hit opens the tree
    bool confirmCopy = true;           // "Lista tartalma a vágólapon" after copying
    QString keresendoCaption = QStringLiteral("Keresendo:");
    QString nextCaption = QStringLiteral("Kö&vetkezo");
    QString listHint = QStringLiteral("A listában klikkre kinyílik a BNO fa");

    static BnoPageOptions Window();   // vm's "Bno kereső"
};

class BnoPage : public QWidget {
    Q_OBJECT
public:
    explicit BnoPage(PageContext ctx, QWidget *parent = nullptr, BnoPageOptions options = {});

    // Controls.
    QLineEdit *BnoEdt2;
    QPushButton *BnoTree2Keres, *BnoNext2, *BnoCollapse2;
    RadioGroup *FabaListaba2;   // "Fában egyenként" (0), "Listában felsorolva" (1)
    QTreeWidget *BnoTree2;
    TabListBox *FoundBnoLst;
    QPushButton *CopyToClipboard;
    QLabel *ClipLabel1;
    QCheckBox *aAChb = nullptr;   // with BnoPageOptions::letterCaseBox only
    SettingsSplitter *Splitter;

    bool PageInited = false;

    // Handlers.
    void TabBnoShow();
    void BnoTree2KeresClick();
    void BnoNext2Click();
    void BnoEdt2Change();
    void BnoCollapse2Click();
    void FoundBnoLstClick();
    void FoundBnoLstDblClick();
    void CopyToClipboardClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void selectNode(int index);
    Qt::CaseSensitivity letterCase() const;
    // A listed hit: code, TAB, description; with the letter-case box its
    // node text as it stands when asIs.
    QString listLine(int hit, bool asIs) const;

    PageContext m_ctx;
    BnoPageOptions m_options;
    TreeSearch m_nodes;
    int m_codeChanges = 0;   // > 0 while code changes the found list
};

} // namespace vm
