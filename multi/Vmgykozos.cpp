/*
 * Builds the shared description window, whose GyKozosPage comes from CreatePage. ShowDrug forwards
 * a drug to it and raises it.
 */
#include "multi/Vmgykozos.h"

#include "pages/drugs/gykozos.h"

namespace vm {

TGyKozos::TGyKozos(PageContext ctx, QWidget *parent)
    : PageWindow(ctx, "GyKozos", QString(), QRect(100, 60, 880, 640), parent)
{
}

GyKozosPage *TGyKozos::Page() { return static_cast<GyKozosPage *>(EnsurePage()); }

QWidget *TGyKozos::CreatePage() { return new GyKozosPage(Context(), this); }

void TGyKozos::ShowDrug(int drugIdx, const QString &caption)
{
    // A negative index returns before Page() is called, so the window is neither built nor raised.
    if (drugIdx < 0)
        return;
    Page()->ShowDrug(drugIdx, caption);
    BringToFront(this);
}

} // namespace vm
