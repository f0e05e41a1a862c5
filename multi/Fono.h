#pragma once
// vm's FoNo window: the FoNo page unit with its window variant
// (FoNoPageOptions::Window()): the list files read once, when the page is
// made; a right click on the monograph sends the item shown last to the
// prescription window.

#include "multi/pagewindow.h"

namespace vm {

class FoNoPage;

class TFoNoForm : public PageWindow {
    Q_OBJECT
public:
    explicit TFoNoForm(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    FoNoPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
