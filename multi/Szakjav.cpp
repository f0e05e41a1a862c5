/*
 * Builds the recommendation window, a PageWindow whose SzjPage in its window variant comes from
 * CreatePage, and adds items to it from outside.
 */
#include "multi/Szakjav.h"

#include "pages/rp/szakjav.h"

namespace vm {

Tszj::Tszj(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "szj", QString::fromUtf8("Szakorvosi javaslat készítése"), QRect(3, 30, 893, 546), parent)
{
}

SzjPage *Tszj::Page()
{
    return static_cast<SzjPage *>(EnsurePage());
}

QWidget *Tszj::CreatePage()
{
    return new SzjPage(Context(), SzjVariant::Window(), this);
}

void Tszj::AddToSzakjavForm(const std::array<std::string, 5> &patient)
{
    // The window comes to the front only when AddToSzakjav accepts the item. A refusal leaves it
    // where it was.
    if (Page()->AddToSzakjav(true, patient, std::string()))
        BringToFront(this);
}

} // namespace vm
