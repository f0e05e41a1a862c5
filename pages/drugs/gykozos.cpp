/*
 * Sets up the shared description window's page: a read-only 16-pixel Arial rich edit on a pale
 * green background, with jump buttons under it. ShowDrug renders a drug and sets the caption of
 * the window that holds the page.
 */
#include "pages/drugs/gykozos.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "platform/richedit.h"
#include "platform/text.h"
#include "pages/drugs/leirasjump.h"

#include <QVBoxLayout>

namespace vm {

GyKozosPage::GyKozosPage(PageContext ctx, QWidget *parent)
    : QWidget(parent), GyKozosLeiro(new RichEdit(this)), m_ctx(ctx)
{
    setObjectName(QStringLiteral("GyKozos"));
    GyKozosLeiro->setObjectName(QStringLiteral("GyKozosLeiro"));
    GyKozosLeiro->setReadOnly(true);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(16);
    GyKozosLeiro->setFont(arial);
    GyKozosLeiro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GyKozosLeiro->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A right click in the text shows the notice about where prescriptions are written.
    ShowRpNoticeOnRightClick(GyKozosLeiro);
    Jumps = new JumpButtons(GyKozosJumps(), GyKozosLeiro, this);

    // The window's pale green.
    setAutoFillBackground(true);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(192, 220, 192));
    setPalette(green);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GyKozosLeiro, 1);
    layout->addWidget(Jumps);
}

void GyKozosPage::ShowDrug(int drugIdx, const QString &caption)
{
    if (drugIdx < 0)
        return;
    int status;
    {
        // The edit is written inside the scope of a Filling guard, which ends before the caption
        // is set.
        const RichEdit::Filling hidden(*GyKozosLeiro);
        status = ShowDrugDesc(m_ctx.data, drugIdx, *GyKozosLeiro);
    }
    // Any other failure returns here, leaving the caption unchanged.
    if (status != 0 && status != kDescDamaged)
        return;
    QString title = caption;
    // A box emptied for a damaged record stands under the drug asked for,
    // not under the one shown before.
    if (title.isEmpty() && status == kDescDamaged && static_cast<std::size_t>(drugIdx) < m_ctx.data.DrugNames.size())
        title = text::fromCp1250(m_ctx.data.DrugNames[static_cast<std::size_t>(drugIdx)]);
    // With no caption given and no name taken for a damaged record, the edit's parentText names
    // the window.
    window()->setWindowTitle(title.isEmpty() ? GyKozosLeiro->parentText() : title);
}

} // namespace vm
