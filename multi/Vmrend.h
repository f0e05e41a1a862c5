#pragma once
// vm's decree window "Rendeletek": the subsidy lists of rend2.ful as a
// tree or as text (TamPageOptions::Window(): a double click only opens or
// closes a node), a dialog of fixed size. rend2.ful is read at the first
// show; a load that failed is tried again at the next.

#include "multi/pagewindow.h"

namespace vm {

class TamPage;

class TRend : public PageWindow {
    Q_OBJECT
public:
    explicit TRend(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    TamPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
