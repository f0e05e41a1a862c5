/*
 * Builds the active-ingredient page: an ingredient list and search button above the products
 * found, beside a description edit, with HaPageOptions choosing the window variant. HaList is
 * filled from harend2.dat at creation or at the first showing. A search reads the chosen
 * ingredient's record from haindinf.dat / haind.dat, copies the indexes into the shared FoundList
 * ending with -1, and lists rows that each keep their drug. Choosing a row describes that drug in
 * GyLeiro.
 */
#include "pages/drugs/hatoanyag.h"

#include "core/description.h"
#include "core/globaldata.h"
#include "core/indexlist.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/itemviews.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/splitter.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "pages/drugs/druglists.h"
#include "pages/drugs/help.h"
#include "pages/drugs/leirasjump.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

namespace vm {

HaPageOptions HaPageOptions::Window()
{
    HaPageOptions o;
    // The window lists at most 600 products, against the page's default of 1200.
    o.limit = 600;
    o.jumpButtons = false;
    o.listChangeClearsAll = true;
    o.loadAtCreation = true;
    o.rightClickNotice = true;
    o.helpContext = kHelpContextHa;
    return o;
}

HaPage::HaPage(PageContext ctx, QWidget *parent, HaPageOptions options)
    : QWidget(parent), m_ctx(ctx), m_options(options), m_haList(new SimpleCombo(this)),
      m_haKeres(new QPushButton(QStringLiteral("Keres"), this)), m_haGyList(new TabListBox(this)),
      m_gyLeiro(new RichEdit(this))
{
    setObjectName(QStringLiteral("HaPage"));
    m_haList->setObjectName(QStringLiteral("HaList"));
    m_haKeres->setObjectName(QStringLiteral("HaKeres"));
    m_haGyList->setObjectName(QStringLiteral("HaGyList"));
    m_gyLeiro->setObjectName(QStringLiteral("GyLeiro"));
    m_gyLeiro->setReadOnly(true);
    m_gyLeiro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    showCutTextToolTips(m_haGyList);
    auto *leftPane = new QWidget(this);
    auto *lists = new QGridLayout(leftPane);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Hatóanyagok:"), leftPane), 0, 0);
    lists->addWidget(m_haList, 1, 0);
    lists->addWidget(m_haKeres, 2, 0, Qt::AlignLeft);
    lists->addWidget(new QLabel(QStringLiteral("Hatóanyagot tartalmazza:"), leftPane), 3, 0);
    lists->addWidget(m_haGyList, 4, 0);
    lists->setRowStretch(1, 1);
    lists->setRowStretch(4, 1);

    auto *rightPane = new QWidget(this);
    auto *right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_gyLeiro, 1);
    if (m_options.jumpButtons) {
        m_jumps = new JumpButtons(HaJumps(), m_gyLeiro, rightPane);
        right->addWidget(m_jumps);
    }
    auto *split = new SettingsSplitter(QStringLiteral("TabHa"), Qt::Horizontal, this);
    split->addWidget(leftPane);
    split->addWidget(rightPane);
    // Wide enough for the ingredients and for the products found later.
    split->fitPane(0, m_haList->list(), [this] {
        QStringList products;
        for (const std::string &name : m_ctx.data.DrugNames)
            products << text::fromCp1250(name).trimmed();
        return std::max(longestItemWidth(m_haList->list()), longestItemWidth(m_haGyList, products));
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    on(m_haKeres, &QPushButton::clicked, this, [this](bool) { HaKeresClick(); });
    on(m_haList, &SimpleCombo::itemActivated, this, [this](int) { HaKeresClick(); });
    // In the window variant, both a new selection and typed text clear the rows and the
    // description; on the page, only a new selection clears the rows.
    if (m_options.listChangeClearsAll) {
        on(m_haList, &SimpleCombo::itemIndexChanged, this, [this](int) { HaListChange(); });
        on(m_haList, &SimpleCombo::textEdited, this, [this](const QString &) { HaListChange(); });
    } else {
        on(m_haList, &SimpleCombo::itemIndexChanged, this, [this](int) { HaListClick(); });
    }
    on(m_haGyList, &QListWidget::currentRowChanged, this, [this](int) { HaGyListClick(); });
    if (m_options.rightClickNotice)
        ShowRpNoticeOnRightClick(m_gyLeiro);
    InstallHelpKey(this, m_ctx.nav, m_options.helpContext);
    if (m_options.loadAtCreation) {
        // Once: a list that could not be read stays empty.
        PageInited = true;
        guard([this] { LoadHaList(); });
    }
}

void HaPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guard([this] { TabHaShow(); });
}

void HaPage::TabHaShow()
{
    if (PageInited)
        return;
    const HourGlass busy;
    LoadHaList();
    PageInited = true;
}

void HaPage::LoadHaList()
{
    errno = 0;
    // The name is relative, unlike the index pair, which is read under DataPath.
    files::TextFile f("harend2.dat");
    if (!f.isOpen())
        throw fileOpenError("harend2.dat");
    QStringList names;
    std::string line;
    while (f.readLine(line))
        names << text::fromCp1250(line);
    m_haList->setItems(names);
}

void HaPage::HaKeresClick()
{
    // With no ingredient chosen, the search does nothing.
    const int chosen = m_haList->itemIndex();
    if (chosen < 0)
        return;
    bool more = false;
    files::TextFile records(m_ctx.data.DataPath + "haindinf.dat");
    files::TextFile indexes(m_ctx.data.DataPath + "haind.dat");
    // The record number is the ingredient's position in HaList. more is set when the record held
    // more than limit entries.
    const std::vector<int> found = ReadIndexList(records, indexes, chosen, m_options.limit, &more);
    // The rows found so far are still listed after this message.
    if (more)
        messageBox(text::cp("Túl sok gyógyszer tartozik ide, csak a lista eleje látszik!"), "", mb::Ok);

    std::vector<FoundEntry> &list = m_ctx.shared.FoundList;
    // FoundList grows only when it has no room for the entries plus the terminator, and then to at
    // least FoundSize. With FoundSize 600 and 700 found, it becomes 701 entries long.
    if (list.size() < found.size() + 1)
        list.resize(std::max<std::size_t>(found.size() + 1, static_cast<std::size_t>(m_ctx.shared.FoundSize)));
    for (std::size_t k = 0; k < found.size(); ++k)
        list[k].drugIdx = found[k];
    // The terminator lets the other pages' readers of FoundList stop at the end of this search.
    list[found.size()].drugIdx = -1;

    // Each line keeps its product: FoundList is the other searches' too.
    const QSignalBlocker quiet(m_haGyList);
    m_haGyList->clear();
    for (int d : found)   // a bad index keeps its line, so lines and entries stay paired
        AddFoundRow(m_haGyList, DrugNameText(m_ctx.data, d), d);
}

void HaPage::HaListClick() { m_haGyList->clear(); }

void HaPage::HaListChange()
{
    m_haGyList->clear();
    m_gyLeiro->clear();
}

void HaPage::HaGyListClick()
{
    // currentRow is -1 after the list is cleared, and then nothing is described.
    const int row = m_haGyList->currentRow();
    if (row < 0)
        return;
    const int drugIdx = FoundRowDrug(m_haGyList, row);
    const RichEdit::Filling hidden(*m_gyLeiro);
    // The old description is cleared first, so a drug that cannot be described leaves the edit
    // empty.
    m_gyLeiro->clear();
    ShowDrugDesc(m_ctx.data, drugIdx, *m_gyLeiro);
}

} // namespace vm
