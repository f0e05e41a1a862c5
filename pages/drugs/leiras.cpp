#include "pages/drugs/leiras.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "platform/events.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/splitter.h"
#include "pages/drugs/leirasjump.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace vm {

LeirPage::LeirPage(PageContext ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_gyList2(new SimpleCombo(this)), m_gyTapRb2(new QButtonGroup(this)),
      m_leiras1(new RichEdit(this))
{
    setObjectName(QStringLiteral("LeirPage"));
    m_gyList2->setObjectName(QStringLiteral("GyList2"));
    m_leiras1->setObjectName(QStringLiteral("Leiras1"));
    m_leiras1->setReadOnly(true);
    m_leiras1->setFont(QFont(QStringLiteral("Arial")));
    m_leiras1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *radios = new QGroupBox(this);
    radios->setObjectName(QStringLiteral("GyTapRb2"));
    auto *radioRow = new QHBoxLayout(radios);   // two columns
    m_gyRb = new QRadioButton(QStringLiteral("Gyógyszer"), radios);
    m_tapRb = new QRadioButton(QStringLiteral("Tápszer"), radios);
    m_gyTapRb2->addButton(m_gyRb, 0);
    m_gyTapRb2->addButton(m_tapRb, 1);
    m_gyRb->setChecked(true);
    radioRow->addWidget(m_gyRb);
    radioRow->addWidget(m_tapRb);

    m_jumps = new JumpButtons(LeirJumps(), m_leiras1, this);

    auto *leftPane = new QWidget(this);
    auto *left = new QVBoxLayout(leftPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(radios);
    left->addWidget(m_gyList2, 1);
    auto *rightPane = new QWidget(this);
    auto *right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_leiras1, 1);
    right->addWidget(m_jumps);
    auto *split = new SettingsSplitter(QStringLiteral("TabLeir"), Qt::Horizontal, this);
    split->addWidget(leftPane);
    split->addWidget(rightPane);
    split->fitPaneToItems(0, m_gyList2->list());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    on(m_gyList2, &SimpleCombo::itemIndexChanged, this, [this](int) { GyList2Change(); });
    on(m_gyTapRb2, &QButtonGroup::idClicked, this, [this](int) { GyTapRb2Click(); });
}

int LeirPage::GyTapRb2() const { return m_tapRb->isChecked() ? 1 : 0; }

void LeirPage::SetGyTapRb2(int item)
{
    if (item == GyTapRb2())
        return;
    GyTapRb2Button(item)->setChecked(true);
    GyTapRb2Click();
}

void LeirPage::GyTapRb2Click() { m_ctx.nav.SetGyTapItems(m_gyList2, GyTapRb2() == 0 ? 1 : 0); }

void LeirPage::GyList2Change()
{
    const int item = m_gyList2->itemIndex();
    if (item < 0 || m_selectingForCaller)
        return;
    Describe(GyTapRb2() == 1 ? item + m_ctx.data.DrugCount() : item, true);
}

void LeirPage::ShowDrugForCaller(int drugIdx) { ShowProductForCaller(drugIdx, 1); }

void LeirPage::ShowProductForCaller(int drugIdx, int kind)
{
    const int item = kind == 1 ? 0 : 1;
    if (GyTapRb2() != item)
        SetGyTapRb2(item);
    {
        // The description follows below, once; the selection alone renders nothing.
        const QScopedValueRollback<bool> quiet(m_selectingForCaller, true);
        m_gyList2->setItemIndex(item == 0 ? drugIdx : drugIdx - m_ctx.data.DrugCount());
    }
    Describe(drugIdx, false);
}

void LeirPage::Describe(int drugIdx, bool clearFirst)
{
    const RichEdit::Filling hidden(*m_leiras1);
    if (clearFirst)
        m_leiras1->clear();
    ShowDrugDesc(m_ctx.data, drugIdx, *m_leiras1);
}

} // namespace vm
