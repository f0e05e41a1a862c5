#pragma once
// vm's window "Szakorvosi javaslat készítése": the recommendation unit with
// its window variant (drugs only, from the prescription window's
// "Szakorvosi javaslat"; no free text; printing always through the
// preview; "Kilép" hides it).

#include "multi/pagewindow.h"

#include <array>
#include <string>

namespace vm {

class SzjPage;

class Tszj : public PageWindow {
    Q_OBJECT
public:
    explicit Tszj(PageContext ctx, QWidget *parent = nullptr);

    SzjPage *Page();

    // Adds the item fields of the shared state as a row, with the
    // prescription window's patient (name, two address lines, birth date,
    // TAJ), and brings the window up; an item it refuses leaves it as it was.
    void AddToSzakjavForm(const std::array<std::string, 5> &patient);

protected:
    QWidget *CreatePage() override;
};

} // namespace vm
