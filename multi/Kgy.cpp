/*
 * Builds the public-care certificate window, a PageWindow whose KgyPage, in its window variant,
 * comes from CreatePage through EnsurePage.
 */
#include "multi/Kgy.h"

#include "pages/reference/kgy.h"

namespace vm {

TKgyForm::TKgyForm(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "KgyForm", QStringLiteral("Közgyógy igazolás"), QRect(1, 151, 740, 511), parent)
{
}

KgyPage *TKgyForm::Page() { return static_cast<KgyPage *>(EnsurePage()); }

QWidget *TKgyForm::CreatePage() { return new KgyPage(Context(), this, KgyPageOptions::Window()); }

} // namespace vm
