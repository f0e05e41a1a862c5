#include "multi/Vmrp.h"

#include "pages/rp/rp.h"

namespace vm {

TRp::TRp(PageContext ctx, QWidget *parent) : PageWindow(ctx, "Rp", QStringLiteral("Recept"), QRect(3, 30, 901, 699), parent)
{
}

RpPage *TRp::Page()
{
    return static_cast<RpPage *>(EnsurePage());
}

QWidget *TRp::CreatePage()
{
    return new RpPage(Context(), RpVariant::Window(), this);
}

void TRp::InitRpForm(const RpItem &item)
{
    // In front first: the item's focus goes to a window on the screen.
    BringToFront(this);
    Page()->PutItem(item);
}

} // namespace vm
