/*
 * Builds the active-ingredient window, a PageWindow with a help-derived caption whose HaPage, in
 * its window variant, comes from CreatePage through EnsurePage.
 */
#include "multi/Vmha.h"

#include "pages/drugs/hatoanyag.h"
#include "pages/drugs/help.h"

namespace vm {

THaForm::THaForm(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "HaForm", HelpCaption(QStringLiteral("Hatóanyagok")), QRect(40, 60, 900, 600), parent)
{
}

HaPage *THaForm::Page() { return static_cast<HaPage *>(EnsurePage()); }

QWidget *THaForm::CreatePage() { return new HaPage(Context(), this, HaPageOptions::Window()); }

} // namespace vm
