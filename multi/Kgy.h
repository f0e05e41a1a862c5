#pragma once
// vm's public-care certificate window "Közgyógy igazolás": the certificate
// page unit with its window variant (KgyPageOptions::Window()), built each
// time the window comes up from hidden.

#include "multi/pagewindow.h"

namespace vm {

class KgyPage;

class TKgyForm : public PageWindow {
    Q_OBJECT
public:
    explicit TKgyForm(PageContext ctx, QWidget *parent = nullptr);

    KgyPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
