/*
 * Builds the BNO search window, a PageWindow whose BnoPage, in its window variant, comes from
 * CreatePage through EnsurePage.
 */
#include "multi/Vmbno.h"

#include "pages/reference/bnotab.h"

namespace vm {

TBnoForm::TBnoForm(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "BnoForm", QStringLiteral("Bno kereső"), QRect(40, 60, 781, 548), parent)
{
}

BnoPage *TBnoForm::Page() { return static_cast<BnoPage *>(EnsurePage()); }

QWidget *TBnoForm::CreatePage() { return new BnoPage(Context(), this, BnoPageOptions::Window()); }

} // namespace vm
