#pragma once
// vm's interaction window "Kölcsönhatás - ATC": the interaction page unit
// with its window variant (KhPageOptions::Window()): the result page in
// front, the ATC-group search by daily cost, the refusals in captioned
// boxes, F1 at help context 200. The taken drugs, the contraindications and
// the found list are the program's one SharedState, shared with the
// side-effect window.

#include "multi/pagewindow.h"

namespace vm {

class KhPage;

class TKh : public PageWindow {
    Q_OBJECT
public:
    explicit TKh(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    KhPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
