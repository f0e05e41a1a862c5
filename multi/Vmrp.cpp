#include "multi/Vmrp.h"

#include "pages/rp/rp.h"
#include "platform/elide.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    auto *page = new RpPage(Context(), RpVariant::Window(), this);
    // The window is narrower than vmprj's: the BNO field keeps room for a
    // whole code, the on-screen prescription for the whole TAJ and dates,
    // and the tree's search field for a few letters, its buttons no wider
    // than their captions.
    const auto room = [](QWidget *w, const QString &widest, int extra) {
        w->setMinimumWidth(w->fontMetrics().horizontalAdvance(widest) + extra);
    };
    room(page->BetegBNO, QStringLiteral("W0000"), 16);
    room(page->BetTajLabel, QStringLiteral("000000000"), 2);
    room(page->BetSzulDatLabel, QStringLiteral("00000000"), 2);
    room(page->BetFelirDatLabel, QStringLiteral("0000.00.00."), 2);
    room(page->BnoEdt, QStringLiteral("I2100 inf"), 12);
    for (QPushButton *b : {page->BnoKeres, page->BnoNext, page->BnoCollapse})
        room(b, plainCaption(b->text()), 16);
    return page;
}

void TRp::InitRpForm(const RpItem &item)
{
    // In front first: the item's focus goes to a window on the screen.
    BringToFront(this);
    Page()->PutItem(item);
}

} // namespace vm
