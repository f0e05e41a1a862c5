/*
 * Hosts a RefListPage in its window variant inside a PageWindow, which builds the page on its
 * first show or first use.
 */
#include "multi/Vmref.h"

#include "pages/drugs/reflist.h"

namespace vm {

TRefForm::TRefForm(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "RefForm", QStringLiteral("Részletes lista"), QRect(0, 30, 1016, 700), parent)
{
}

RefListPage *TRefForm::Page() { return static_cast<RefListPage *>(EnsurePage()); }

QWidget *TRefForm::CreatePage() { return new RefListPage(Context(), this, RefListOptions::Window()); }

} // namespace vm
