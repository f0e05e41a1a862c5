/*
 * Hosts a TamPage in its window variant inside a PageWindow, which builds the page on its first
 * show or first use.
 */
#include "multi/Vmrend.h"

#include "pages/reference/tamlist.h"

namespace vm {

TRend::TRend(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "Rend", QStringLiteral("Rendeletek"), QRect(60, 80, 692, 508), parent)
{
    // Freezes the design size that the base constructor has just set.
    setFixedSize(size());   // a dialog's fixed border
}

TamPage *TRend::Page() { return static_cast<TamPage *>(EnsurePage()); }

QWidget *TRend::CreatePage() { return new TamPage(Context(), this, TamPageOptions::Window()); }

} // namespace vm
