#pragma once
// vm's medical-aids window "Gyógyászati segédeszközök": the medical-aids
// page unit with its window variant (SePageOptions::Window()): no send
// buttons; a click on an aid describes it, a right click sends it to the
// prescription window; a search position of the window's own.

#include "multi/pagewindow.h"

namespace vm {

class SePage;

class TSegedeszk : public PageWindow {
    Q_OBJECT
public:
    explicit TSegedeszk(PageContext ctx, QWidget *parent = nullptr);

    // The page, built at the window's first show or first use.
    SePage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
