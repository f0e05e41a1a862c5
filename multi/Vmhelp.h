#pragma once
// vm's help viewer "Használati útmutató": VMHELP.RTF with its topic list,
// opened at the chapter a window's help context number names (F1, the
// detailed list's help button). It stands in for the original's help file.

#include "multi/pagewindow.h"

namespace vm {

class HelpPage;

class THelpForm : public PageWindow {
    Q_OBJECT
public:
    explicit THelpForm(PageContext ctx, QWidget *parent = nullptr);

    // The page, with the help text read when it is built.
    HelpPage *Page();

    // Comes up at the chapter of context (the contents for a number
    // without one).
    void ShowContext(int context);

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
