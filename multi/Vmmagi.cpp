/*
 * Hosts a MagiPage in its window variant inside a PageWindow, which builds the page on its first
 * show or first use.
 */
#include "multi/Vmmagi.h"

#include "pages/reference/magi.h"

namespace vm {

TMagiForm::TMagiForm(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "MagiForm", QStringLiteral("Saját Magi receptek"), QRect(50, 70, 820, 560), parent)
{
}

MagiPage *TMagiForm::Page() { return static_cast<MagiPage *>(EnsurePage()); }

QWidget *TMagiForm::CreatePage() { return new MagiPage(Context(), this, MagiPageOptions::Window()); }

} // namespace vm
