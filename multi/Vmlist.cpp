/*
 * Hosts a LeirPage in its drug-list variant inside a PageWindow, which builds the page on its
 * first show or first use.
 */
#include "multi/Vmlist.h"

#include "pages/drugs/help.h"
#include "pages/drugs/leiras.h"

namespace vm {

TGylist::TGylist(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "Gylist", HelpCaption(QStringLiteral("Gyógyszerlista")), QRect(0, 30, 1016, 700), parent)
{
}

// The cast holds because CreatePage makes only a LeirPage.
LeirPage *TGylist::Page() { return static_cast<LeirPage *>(EnsurePage()); }

QWidget *TGylist::CreatePage() { return new LeirPage(Context(), this, LeirPageOptions::DrugListWindow()); }

} // namespace vm
