/*
 * Builds the help page: a topic list beside read-only rich text, where choosing a topic searches
 * the edit's text for that topic's name. HelpTopicForContext maps a help context to a row of
 * Topics, and ShowContext selects that row. InstallHelpKey binds F1 on any page to the Navigator's
 * ShowHelpContext. The searches run in whatever text LoadHelp or SetHelpText has put into the
 * edit.
 */
#include "pages/drugs/help.h"

#include "platform/events.h"
#include "platform/richedit.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "pages/drugs/leirasjump.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>

namespace vm {

HelpPage::HelpPage(PageContext, QWidget *parent)
    : QWidget(parent), m_hlpEdit(new RichEdit(this)), m_hlpLst(new QListWidget(this))
{
    setObjectName(QStringLiteral("HelpPage"));
    m_hlpEdit->setObjectName(QStringLiteral("HlpEdit"));
    m_hlpLst->setObjectName(QStringLiteral("HlpLst"));
    m_hlpEdit->setReadOnly(true);
    m_hlpEdit->setFont(QFont(QStringLiteral("Arial")));
    // The rows follow the order of Topics; the numbers in HelpTopicForContext are positions in
    // this list.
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
    // With no current row, an empty string is searched for.
    SearchRtf(item ? text::toCp1250(item->text()) : std::string(), *m_hlpEdit);
}

int HelpTopicForContext(int context)
{
    // Only these five contexts have a topic; any other context gives -1, and ShowContext then
    // shows the text from its top.
    switch (context) {
    case kHelpContextGylist: return 0;    // "Leírások"
    case kHelpContextKh: return 1;        // "Kölcsönhatás"
    case kHelpContextMh: return 2;        // "Mellékhatás"
    case kHelpContextHa: return 3;        // "Hatóanyag"
    case kHelpContextRefList: return 4;   // "Részletes lista"
    default: return -1;
    }
}

void InstallHelpKey(QWidget *page, Navigator &nav, int context)
{
    if (context == 0)
        return;
    // Qt::WidgetWithChildrenShortcut makes F1 work only while the focus is inside page. nav is
    // captured by reference, so it must outlive the page.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    on(f1, &QShortcut::activated, page, [&nav, context] { nav.ShowHelpContext(context); });
}

// For example, "Mellékhatás" becomes "Mellékhatás - Help=F1".
QString HelpCaption(const QString &title) { return title + QStringLiteral(" - Help=F1"); }

void HelpPage::ShowContext(int context)
{
    const int topic = HelpTopicForContext(context);
    if (topic >= 0) {
        ShowTopic(topic);
        return;
    }
    {
        // The selection is cleared without signals; otherwise HlpLstClick would run and search for
        // an empty string.
        const QSignalBlocker quiet(m_hlpLst);
        m_hlpLst->setCurrentRow(-1);
    }
    m_hlpEdit->showAtTop(0);
}

void HelpPage::ShowTopic(int index)
{
    {
        // Blocking the signal makes HlpLstClick run exactly once, through the explicit call, even
        // when the row does not change.
        const QSignalBlocker quiet(m_hlpLst);
        m_hlpLst->setCurrentRow(index);
    }
    HlpLstClick();
}

} // namespace vm
