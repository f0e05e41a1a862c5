#pragma once
// vm's side-effect window "Mellékhatások": the side-effect page unit with
// its window variant (MhPageOptions::Window()), a dialog of fixed size: at
// most 600 drugs listed, the 21st taken drug refused in a captioned box, a
// taken drug described by a double click, F1 at help context 300.

#include "multi/pagewindow.h"

namespace vm {

class MhPage;

class TMh : public PageWindow {
    Q_OBJECT
public:
    explicit TMh(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    MhPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
