#pragma once
// vm's drug-list window "Gyógyszerlista": the description page unit with
// its drug-list variant (LeirPageOptions::DrugListWindow()): the TT setting
// kept in VM.INI and the same-ATC daily-cost panel.

#include "multi/pagewindow.h"

namespace vm {

class LeirPage;

class TGylist : public PageWindow {
    Q_OBJECT
public:
    explicit TGylist(PageContext ctx, QWidget *parent = nullptr);

    LeirPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
