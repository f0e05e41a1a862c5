#include "pages/drugs/gykozos.h"

#include "core/description.h"
#include "platform/richedit.h"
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
    {
        const RichEdit::Filling hidden(*GyKozosLeiro);
        if (ShowDrugDesc(m_ctx.data, drugIdx, *GyKozosLeiro) != 0)
            return;
    }
    window()->setWindowTitle(caption.isEmpty() ? GyKozosLeiro->parentText() : caption);
}

} // namespace vm
