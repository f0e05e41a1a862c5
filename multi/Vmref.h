#pragma once
// vm's detailed-list window "Részletes lista": the detailed-list page unit
// with its window variant (RefListOptions::Window()). A double click
// describes the row's drug in the description window, a right click puts
// the package on the prescription window.

#include "multi/pagewindow.h"

namespace vm {

class RefListPage;

class TRefForm : public PageWindow {
    Q_OBJECT
public:
    explicit TRefForm(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    RefListPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
