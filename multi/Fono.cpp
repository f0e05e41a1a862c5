/*
 * Builds the FoNo window, a PageWindow whose FoNoPage, in its window variant, is made by
 * CreatePage and reached through EnsurePage.
 */
#include "multi/Fono.h"

#include "pages/reference/fono.h"

namespace vm {

TFoNoForm::TFoNoForm(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "FoNoForm", QStringLiteral("FoNo"), QRect(30, 50, 940, 640), parent)
{
}

FoNoPage *TFoNoForm::Page() { return static_cast<FoNoPage *>(EnsurePage()); }

QWidget *TFoNoForm::CreatePage() { return new FoNoPage(Context(), this, FoNoPageOptions::Window()); }

} // namespace vm
