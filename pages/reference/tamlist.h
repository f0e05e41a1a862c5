#pragma once
// The subsidy-list page (TabTam, "Eü. támogatási listák"): rend2.ful, the
// health-insurance subsidy lists, as a tree or as plain text. A double
// click on a drug line of the tree (depth 2 or deeper) opens that drug's
// description: the line is looked up whole among the drug names.
// vm's "Rendeletek" window hosts the page with the differences of
// TamPageOptions.

#include "pages/pagecontext.h"

#include <QWidget>

class QRadioButton;
class QTreeWidget;

namespace vm {

class RichEdit;

// Where vm's decree window differs from vmprj's page.
struct TamPageOptions {
    bool dblClickDescribes = true;   // false: a double click only opens or closes a node
    bool treeCheckedAtStart = true;  // false: neither view is chosen before the first show

    static TamPageOptions Window() { return {false, false}; }   // vm's "Rendeletek"
};

class TamPage : public QWidget {
    Q_OBJECT
public:
    explicit TamPage(PageContext ctx, QWidget *parent = nullptr, TamPageOptions options = {});

    // Controls.
    QRadioButton *RendeletFa, *RendeletSzovegesen;
    QTreeWidget *RendeletTree;
    RichEdit *RendLeiro;

    bool PageInited = false;

    // Handlers.
    void TabTamShow();
    void RendeletFaClick();
    void RendeletSzovegesenClick();
    void RendeletTreeDblClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PageContext m_ctx;
    TamPageOptions m_options;
};

} // namespace vm
