#pragma once
// vm's own-recipe window "Saját Magi receptek": the recipe page unit with
// its window variant (MagiPageOptions::Window()): the list in the order the
// names were added, read once when the page is made; a right click on the
// text sends the recipe to the prescription window. vmprj's page keeps the
// same MagiList.txt (MagiFolder).

#include "multi/pagewindow.h"

namespace vm {

class MagiPage;

class TMagiForm : public PageWindow {
    Q_OBJECT
public:
    explicit TMagiForm(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    MagiPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
