#pragma once
// The BNO code table page (TabBno, "Bno"): the BNO tree of bno.tre, found
// by a piece of the nodes' text, either one hit after the other in the
// tree or all hits listed (code, TAB, description); the list can be copied
// to the clipboard. The page keeps its own copy of the tree, apart from
// the prescription page's.

#include "pages/pagecontext.h"
#include "pages/treesearch.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vm {

class RadioGroup;
class SettingsSplitter;
class TabListBox;

class BnoPage : public QWidget {
    Q_OBJECT
public:
    explicit BnoPage(PageContext ctx, QWidget *parent = nullptr);

    // Controls.
    QLineEdit *BnoEdt2;
    QPushButton *BnoTree2Keres, *BnoNext2, *BnoCollapse2;
    RadioGroup *FabaListaba2;   // "Fában egyenként" (0), "Listában felsorolva" (1)
    QTreeWidget *BnoTree2;
    TabListBox *FoundBnoLst;
    QPushButton *CopyToClipboard;
    QLabel *ClipLabel1;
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

    PageContext m_ctx;
    TreeSearch m_nodes;
    int m_codeChanges = 0;   // > 0 while code changes the found list
};

} // namespace vm
