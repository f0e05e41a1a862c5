#pragma once
// The medical-aids page (TabSe, "Segédeszköz"): the catalogue of subsidised
// medical aids. A group is found in the code tree by browsing, by a text
// search in the tree or by a search in the aid names; its aids are listed
// with their payable price; a chosen aid is described, and can be put on
// the prescription or on the specialist's recommendation.
//
// Files (data directory): senrend2.dat (the group tree; node i is group i),
// sekod2.dat (the group codes, sorted), sepos.dat (the offset of each
// group's first line in se.dat), senev.dat and seiso.dat (the aid names and
// their ISO codes), semegj.dat (remarks), se.dat (the aids, read on every
// listing and description). Record formats: serec.h. vm's medical-aids
// window hosts the page with the differences of SePageOptions.

#include "pages/pagecontext.h"
#include "pages/reference/serec.h"
#include "pages/treesearch.h"

#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vm {

class RadioGroup;
class SettingsSplitter;
class TabListBox;

// Where vm's medical-aids window differs from vmprj's page (the window's
// search position is its own through PageContext::OwnSearchPos).
struct SePageOptions {
    // vmprj: the buttons GoToRpTabSe (captioned with the chosen aid) and
    // SeToSzakjav. vm has neither: a click on an aid only describes it, and
    // a right click sends it to the prescription.
    bool sendButtons = true;
    QString keresendoCaption = QStringLiteral("Keresendo:");
    QString nextCaption = QStringLiteral("Fában kö&vetkezo");
    QString foundCaption = QStringLiteral("Keresés eredménye:                        kettos kattintásra listázza "
                                          "az azonos csoportba tartozó eszközöket");

    static SePageOptions Window();   // vm's medical-aids window
};

class SePage : public QWidget {
    Q_OBJECT
public:
    explicit SePage(PageContext ctx, QWidget *parent = nullptr, SePageOptions options = {});

    // Controls.
    QTreeWidget *SeTree;
    QLineEdit *SeEdt;
    QPushButton *SeTreeExpand, *SeTreeCollapse, *SeKeres, *SeNext, *SeNevKeres, *SeListaz;
    RadioGroup *FabaListaba;   // "Fában egyenként" (0), "Listában felsorolva" (1)
    TabListBox *FoundSeLst;
    TabListBox *SeList;
    QPlainTextEdit *SeDesc;
    QPushButton *GoToRpTabSe, *SeToSzakjav;
    SettingsSplitter *Splitter;

    // State (Windows-1250).
    std::vector<std::string> SeKodList, SePosList, SeNevList, SeIsoList;
    std::vector<std::string> SeListKod;   // field 0 of each listed line (and of the line that ended the listing)
    std::vector<SeMegjRec> SeMegjTab;
    bool PageInited = false;

    // Handlers.
    void TabSeShow();
    void SeTreeExpandClick();
    void SeTreeCollapseClick();
    void SeKeresClick();
    void SeNextClick();
    void SeNevKeresClick();
    void SeListazClick();
    void FoundSeLstClick();
    void FoundSeLstDblClick();
    void SeTreeChange();
    void SeTreeClick();
    void SeListClick();
    void SeListMouseDown(Qt::MouseButton button);
    void GoToRpTabSeClick();
    void SeToSzakjavClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Steps 2 and 3 of a tree search from node from: one hit selected, or
    // every hit listed.
    void searchTree(int from);
    void selectNode(int index);
    // The group code's index in SeKodList (sorted), or -1.
    int findKod(const std::string &code) const;

    PageContext m_ctx;
    SePageOptions m_options;
    TreeSearch m_nodes;
    std::vector<std::string> m_nevUpper;   // SeNevList upper-cased, for the name search
    int m_codeChanges = 0;                 // > 0 while code changes the lists
};

} // namespace vm
