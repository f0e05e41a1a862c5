#pragma once
// vm's BNO search window "Bno kereső": the BNO table page unit with its
// window variant (BnoPageOptions::Window()): the letter-case box, only a
// double click on a hit opening the tree, the copy unconfirmed, and a
// search position of the window's own. bno.tre is read at the first show;
// a load that failed is tried again at the next.

#include "multi/pagewindow.h"

namespace vm {

class BnoPage;

class TBnoForm : public PageWindow {
    Q_OBJECT
public:
    explicit TBnoForm(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    BnoPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
