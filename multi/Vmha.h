#pragma once
// vm's active-ingredient window "Hatóanyagok": the active-ingredient page
// unit with its window variant (HaPageOptions::Window()).

#include "multi/pagewindow.h"

namespace vm {

class HaPage;

class THaForm : public PageWindow {
    Q_OBJECT
public:
    explicit THaForm(PageContext ctx, QWidget *parent = nullptr);

    HaPage *Page();

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
