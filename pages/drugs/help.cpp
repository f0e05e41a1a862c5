#include "pages/drugs/help.h"

#include "platform/events.h"
#include "platform/richedit.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "pages/drugs/leirasjump.h"

#include <QHBoxLayout>
#include <QListWidget>

namespace vm {

HelpPage::HelpPage(PageContext, QWidget *parent)
    : QWidget(parent), m_hlpEdit(new RichEdit(this)), m_hlpLst(new QListWidget(this))
{
    setObjectName(QStringLiteral("HelpPage"));
    m_hlpEdit->setObjectName(QStringLiteral("HlpEdit"));
    m_hlpLst->setObjectName(QStringLiteral("HlpLst"));
    m_hlpEdit->setReadOnly(true);
    m_hlpEdit->setFont(QFont(QStringLiteral("Arial")));
    m_hlpLst->addItems(Topics());

    auto *split = new SettingsSplitter(QStringLiteral("TabHelp"), Qt::Horizontal, this);
    split->addWidget(m_hlpLst);
    split->addWidget(m_hlpEdit);
    split->fitPaneToItems(0, m_hlpLst);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // A click on the topic already chosen shows it again (after scrolling away).
    on(m_hlpLst, &QListWidget::currentRowChanged, this, [this](int) { HlpLstClick(); });
    on(m_hlpLst, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { HlpLstClick(); });
}

const QStringList &HelpPage::Topics()
{
    static const QStringList topics = {
        QStringLiteral("Leírások"),     QStringLiteral("Kölcsönhatás"),    QStringLiteral("Mellékhatás"),
        QStringLiteral("Hatóanyag"),    QStringLiteral("Részletes lista"), QStringLiteral("Receptnyomtatás"),
        QStringLiteral("FoNo"),         QStringLiteral("Magi"),            QStringLiteral("Segédeszköz"),
        QStringLiteral("Segédletek"),
    };
    return topics;
}

void HelpPage::LoadHelp(const std::string &fileName) { m_hlpEdit->loadRtfFile(fileName); }

void HelpPage::SetHelpText(std::string_view rtf) { m_hlpEdit->loadRtf(rtf); }

void HelpPage::HlpLstClick()
{
    const QListWidgetItem *item = m_hlpLst->currentItem();
    SearchRtf(item ? text::toCp1250(item->text()) : std::string(), *m_hlpEdit);
}

void HelpPage::ShowTopic(int index)
{
    {
        const QSignalBlocker quiet(m_hlpLst);
        m_hlpLst->setCurrentRow(index);
    }
    HlpLstClick();
}

} // namespace vm
