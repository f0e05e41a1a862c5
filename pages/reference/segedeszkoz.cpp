/*
 * Drives a page for looking up aids: a group tree read from senrend2.dat, searches over the tree
 * or over the aid names, a listing of the chosen group's aids read from se.dat, and the
 * description of the chosen aid. TabSeShow loads the data files once, on the first show. The code
 * uses the same index g for a group in m_nodes, SeKodList and SePosList, and SePosList gives where
 * that group's lines start in se.dat. The search position lives in the page context, so Next goes
 * on from where the last search stopped. While m_codeChanges is above zero, which
 * QScopedValueRollback raises around code-made list changes, the list handlers do not run.
 */
#include "pages/reference/segedeszkoz.h"

#include "core/globaldata.h"
#include "platform/convert.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/elide.h"
#include "platform/files.h"
#include "platform/itemviews.h"
#include "platform/keyboard.h"
#include "platform/radiogroup.h"
#include "platform/splitter.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/rp/rpitem.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>

namespace vm {

namespace {

// A caption over a list: wraps rather than widening the page.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // A minimum width of 10 lets the layout make the label narrower than its text, so the text
    // wraps instead.
    label->setMinimumWidth(10);
    return label;
}

// Returns the i-th line of list, or a shared empty string for an index outside it (a negative row,
// or a name without an ISO line), so callers need no range check.
const std::string &entry(const std::vector<std::string> &list, int i)
{
    static const std::string none;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : none;
}

} // namespace

// The options of the page when hosted as a window: no send buttons, and its own captions for the
// search field, the Next button and the found list.
SePageOptions SePageOptions::Window()
{
    SePageOptions o;
    o.sendButtons = false;
    o.keresendoCaption = QStringLiteral("Keresendő:");
    o.nextCaption = QStringLiteral("Fában kö&vetkező");
    o.foundCaption = QStringLiteral("Keresés eredménye:                        kettős kattintásra listázza az "
                                    "azonos csoportba tartozó eszközöket");
    return o;
}

SePage::SePage(PageContext ctx, QWidget *parent, SePageOptions options)
    : QWidget(parent), SeTree(new QTreeWidget(this)), SeEdt(new QLineEdit(this)),
      SeTreeExpand(new QPushButton(QString::fromUtf8("Fát &kinyit"), this)),
      SeTreeCollapse(new QPushButton(QString::fromUtf8("&Fát összecsuk"), this)),
      SeKeres(new QPushButton(QString::fromUtf8("Fá&ban keres"), this)),
      SeNext(new QPushButton(options.nextCaption, this)),
      SeNevKeres(new QPushButton(QString::fromUtf8("&Nevekben keres"), this)),
      SeListaz(new QPushButton(QString::fromUtf8("&Listáz"), this)),
      FabaListaba(new RadioGroup(QString::fromUtf8("Fában keresés eredményének megjelenítése"),
                                 {QString::fromUtf8("Fában egyenként"), QString::fromUtf8("Listában felsorolva")}, 2,
                                 this)),
      FoundSeLst(new TabListBox(this)), SeList(new TabListBox(this)), SeDesc(new QPlainTextEdit(this)),
      GoToRpTabSe(new ElidingButton(QStringLiteral("-"), this)),
      SeToSzakjav(new QPushButton(QString::fromUtf8("Szakorvosi javaslathoz ad "), this)),
      Splitter(new SettingsSplitter(QStringLiteral("TabSe"), Qt::Horizontal, this)), m_ctx(ctx),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("SePage"));
    for (auto [w, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {SeTree, "SeTree"}, {SeEdt, "SeEdt"}, {SeTreeExpand, "SeTreeExpand"},
             {SeTreeCollapse, "SeTreeCollapse"}, {SeKeres, "SeKeres"}, {SeNext, "SeNext"},
             {SeNevKeres, "SeNevKeres"}, {SeListaz, "SeListaz"}, {FabaListaba, "FabaListaba"},
             {FoundSeLst, "FoundSeLst"}, {SeList, "SeList"}, {SeDesc, "SeDesc"}, {GoToRpTabSe, "GoToRpTabSe"},
             {SeToSzakjav, "SeToSzakjav"}, {Splitter, "SeSplitter"}})
        w->setObjectName(QString::fromLatin1(name));

    SeTree->setHeaderHidden(true);
    SeTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SeTree->setSelectionMode(QAbstractItemView::SingleSelection);
    SeNext->setEnabled(false);
    // The page starts with tree-search results listed in FoundSeLst, so SeNext stays disabled
    // until a search in one-by-one mode enables it.
    FabaListaba->setItemIndex(1);
    FoundSeLst->setTabWidth(500);
    SeList->setTabWidth(300);
    // The list's mouse presses reach its viewport, so the filter that catches the right click sits
    // there; the menu key gives the same action from the keyboard.
    SeList->viewport()->installEventFilter(this);
    onMenuKey(SeList, [this] { SeListMouseDown(Qt::RightButton); });
    SeDesc->setReadOnly(true);
    SeDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    showCutTextToolTips(SeTree);

    auto *left = new QWidget(Splitter);
    auto *grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(m_options.keresendoCaption, left), 0, 0);
    grid->addWidget(SeEdt, 0, 1);
    grid->addWidget(SeKeres, 1, 0);
    grid->addWidget(SeNext, 1, 1);
    grid->addWidget(SeNevKeres, 2, 0);
    grid->addWidget(SeListaz, 2, 1);
    grid->addWidget(SeTreeExpand, 3, 0);
    grid->addWidget(SeTreeCollapse, 3, 1);
    grid->addWidget(FabaListaba, 4, 0, 1, 2);
    grid->addWidget(SeTree, 5, 0, 1, 2);
    grid->setRowStretch(5, 1);

    auto *lists = new SettingsSplitter(QStringLiteral("TabSe.lists"), Qt::Vertical, Splitter);
    lists->setObjectName(QStringLiteral("SeListSplitter"));
    const auto captioned = [lists](const QString &text, QWidget *w, QWidget *below = nullptr) {
        auto *box = new QWidget(lists);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(caption(text, box));
        l->addWidget(w, 1);
        if (below)
            l->addWidget(below);
        lists->addWidget(box);
    };
    captioned(m_options.foundCaption, FoundSeLst);
    captioned(QString::fromUtf8("Listázás eredménye:                        kiválasztáskor megjelenik az eszköz leírása"),
              SeList);
    auto *buttons = new QWidget(lists);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(GoToRpTabSe, 1);
    row->addWidget(SeToSzakjav);
    captioned(QString::fromUtf8("Eszköz leírása:"), SeDesc, buttons);
    // Without send buttons, the whole row under the description is hidden, GoToRpTabSe and
    // SeToSzakjav together.
    buttons->setVisible(m_options.sendButtons);
    lists->setDefaultSizes({150, 200});

    Splitter->addWidget(left);
    Splitter->addWidget(lists);
    Splitter->setDefaultSizes({330});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);
    // Tab goes the way the window reads: the search, its buttons row by
    // row, the tree, then the lists and the description.
    QWidget *order[] = {SeEdt,       SeKeres, SeNext,     SeNevKeres, SeListaz, SeTreeExpand, SeTreeCollapse,
                        FabaListaba, SeTree,  FoundSeLst, SeList,     SeDesc,   GoToRpTabSe,  SeToSzakjav};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    on(SeTreeExpand, &QPushButton::clicked, this, [this](bool) { SeTreeExpandClick(); });
    on(SeTreeCollapse, &QPushButton::clicked, this, [this](bool) { SeTreeCollapseClick(); });
    on(SeKeres, &QPushButton::clicked, this, [this](bool) { SeKeresClick(); });
    on(SeEdt, &QLineEdit::returnPressed, this, [this] { SeKeresClick(); });
    on(SeNext, &QPushButton::clicked, this, [this](bool) { SeNextClick(); });
    on(SeNevKeres, &QPushButton::clicked, this, [this](bool) { SeNevKeresClick(); });
    on(SeListaz, &QPushButton::clicked, this, [this](bool) { SeListazClick(); });
    // A double click on a hit lists its group: SeListazClick first moves the tree to the selected
    // hit.
    on(FoundSeLst, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { SeListazClick(); });
    // A list's click handler runs when the user changes its selection, not
    // when code fills or empties it. A mouse press makes the row current
    // before it selects it: the aid list, which reads its selected row,
    // follows the selection.
    on(FoundSeLst, &QListWidget::currentRowChanged, this, [this](int) {
        if (m_codeChanges == 0)
            FoundSeLstClick();
    });
    on(SeList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_codeChanges == 0)
            SeListClick();
    });
    // The tree's handlers are not held off by m_codeChanges, so code that changes the current node
    // also empties the listing and the description through SeTreeChange.
    on(SeTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *, QTreeWidgetItem *) { SeTreeChange(); });
    on(SeTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *, int) { SeTreeClick(); });
    on(GoToRpTabSe, &QPushButton::clicked, this, [this](bool) { GoToRpTabSeClick(); });
    on(SeToSzakjav, &QPushButton::clicked, this, [this](bool) { SeToSzakjavClick(); });
}

void SePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on every show; TabSeShow returns at once after the first load.
    guard([this] { TabSeShow(); });
}

bool SePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SeList->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // As on Windows: the row under the mouse is chosen first.
            if (QListWidgetItem *item = SeList->itemAt(mouse->position().toPoint()))
                SeList->setCurrentItem(item);
            guard([this] { SeListMouseDown(Qt::RightButton); });
            // Returning true keeps the press from the list itself once the row has been chosen
            // here.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SePage::TabSeShow()
{
    if (PageInited)
        return;
    const HourGlass busy;
    // The tree is read before m_nodes indexes it; the lines of sekod2.dat and sepos.dat are then
    // addressed with the same node indexes.
    treetext::loadFromFile(SeTree, "senrend2.dat");
    m_nodes.index(SeTree);
    SeKodList = files::loadLines("sekod2.dat");
    SePosList = files::loadLines("sepos.dat");
    SeIsoList = files::loadLines("seiso.dat");
    SeNevList = files::loadLines("senev.dat");
    // m_nevUpper holds the upper-cased names in the order of SeNevList, so the name search matches
    // at index i and shows SeNevList[i].
    m_nevUpper.clear();
    m_nevUpper.reserve(SeNevList.size());
    for (const std::string &n : SeNevList)
        m_nevUpper.push_back(text::upper(n));
    SeListKod.clear();
    SeMegjTab.clear();
    errno = 0;
    // When semegj.dat cannot be read, SeMegjTab stays empty and the page still opens; the message
    // says that the notes are missing from the descriptions.
    if (const auto megj = files::readAll("semegj.dat"))
        SeMegjTab = ReadSeMegj(*megj);
    else
        showMessage(text::cp("A semegj.dat nem olvasható, az eszközök leírásából a megjegyzések hiányoznak."));
    PageInited = true;
}

void SePage::SeTreeExpandClick() { SeTree->expandAll(); }
void SePage::SeTreeCollapseClick() { SeTree->collapseAll(); }

void SePage::selectNode(int index)
{
    treetext::selectNode(SeTree, m_nodes.node(index));
    scrollToCurrent(SeTree);
}

void SePage::searchTree(int from)
{
    int &searchPos = m_ctx.SearchPos();
    const QString pattern = SeEdt->text();
    if (FabaListaba->itemIndex() == 0) {
        const int hit = m_nodes.find(pattern, from);
        // With no hit, the position becomes at least the node count: with 50 nodes and from 7 it
        // becomes 50, so a later Next starts beyond the last node.
        searchPos = hit >= 0 ? hit : std::max(from, m_nodes.count());
        if (hit >= 0) {
            SeTree->clearSelection();
            selectNode(hit);
        }
        return;
    }
    // List mode adds every hit at once; the filling must not run FoundSeLstClick, which would
    // empty the listing and the description.
    const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
    for (int hit : m_nodes.findAll(pattern, from))
        FoundSeLst->addItem(m_nodes.node(hit)->text(0));
    // Every hit is already shown, so the position moves to the end, as it does when one-by-one
    // mode finds no hit.
    searchPos = std::max(from, m_nodes.count());
}

void SePage::SeKeresClick()
{
    {
        // The clearing runs under m_codeChanges, so FoundSeLst's row change does not call
        // FoundSeLstClick; the tree's change of current node still calls it through SeTreeChange.
        const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
        SeTree->clearSelection();
        SeTree->setCurrentItem(nullptr);
        FoundSeLst->clear();
    }
    // Next is enabled only in one-by-one mode, where each search selects a single hit.
    SeNext->setEnabled(FabaListaba->itemIndex() == 0);
    m_ctx.SearchPos() = 0;
    searchTree(0);
}

void SePage::SeNextClick()
{
    int &pos = m_ctx.SearchPos();
    pos += 1;
    searchTree(pos);
}

void SePage::SeNevKeresClick()
{
    const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
    FoundSeLst->clear();
    // Both the pattern and m_nevUpper are upper-cased Windows-1250, so the match ignores letter
    // case; an empty pattern leaves the found list empty instead of listing every name.
    const std::string pattern = text::upper(text::toCp1250(SeEdt->text()));
    if (pattern.empty())
        return;
    QStringList hits;
    for (std::size_t i = 0; i < m_nevUpper.size(); ++i)
        if (m_nevUpper[i].find(pattern) != std::string::npos)
            hits << text::fromCp1250(SeNevList[i] + '\t' + entry(SeIsoList, static_cast<int>(i)));
    FoundSeLst->addItems(hits);
}

int SePage::findKod(const std::string &code) const
{
    // Binary search, so SeKodList must be sorted ascending as read from sekod2.dat; an exact match
    // gives its index, anything else gives -1.
    const auto it = std::lower_bound(SeKodList.begin(), SeKodList.end(), code);
    return it != SeKodList.end() && *it == code ? static_cast<int>(it - SeKodList.begin()) : -1;
}

void SePage::FoundSeLstDblClick()
{
    const std::string s = text::toCp1250(FoundSeLst->selectedLine());
    const std::size_t tab = s.find('\t');
    if (tab != std::string::npos) {
        // A name-search hit: the group of its ISO code, the longest group code first.
        const std::string iso = s.substr(tab + 1, 13);
        for (std::size_t len : {10, 8, 6}) {
            const int g = findKod(iso.substr(0, len));
            // If no length matches, the tree keeps its selection.
            if (g >= 0) {
                SeTree->clearSelection();
                selectNode(g);
                break;
            }
        }
    } else {
        SeTree->clearSelection();
        // A tree-search hit is a node's own text, so the node is found by that text.
        selectNode(m_nodes.findText(text::fromCp1250(s)));
    }
    SeTree->setFocus();
}

void SePage::SeListazClick()
{
    {
        const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
        SeList->clear();
    }
    // A selected hit is taken to the tree first, so the listing shows the hit's group. SeTreeClick
    // clears that selection, so a clicked node is listed instead.
    if (FoundSeLst->selectedRow() >= 0)
        FoundSeLstDblClick();
    const QList<QTreeWidgetItem *> sel = SeTree->selectedItems();
    const int g = sel.isEmpty() ? -1 : m_nodes.indexOf(sel.first());
    // No selected node, or a node beyond either table, lists nothing.
    if (g < 0 || g >= static_cast<int>(SeKodList.size()) || g >= static_cast<int>(SePosList.size()))
        return;
    files::TextFile se;
    errno = 0;
    // If se.dat cannot be opened, this throws, and the listing has already been emptied.
    if (!se.open("se.dat"))
        throw fileOpenError("se.dat");
    // The listing starts at the position given by the leading number of the group's sepos.dat
    // line; a failed seek lists nothing.
    if (!se.seek(leadingInt(SePosList[static_cast<std::size_t>(g)])))
        return;

    // The listing ends at the first line of another group; the group's own
    // code tells them apart, so a group without aids lists none.
    const std::string &prefix = SeKodList[static_cast<std::size_t>(g)];
    const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
    SeListKod.clear();
    QStringList rows;
    std::string line;
    while (se.readLine(line)) {
        const SeListRow row = SplitSeRecord(line);
        SeListKod.push_back(row.code);
        // For the prefix "0903", rows coded "090301" are listed and a row coded "0904" stops the
        // loop; a code shorter than the prefix also stops it.
        if (row.code.compare(0, prefix.size(), prefix) != 0)
            break;
        rows << text::fromCp1250(row.text());
    }
    SeList->addItems(rows);
}

void SePage::FoundSeLstClick()
{
    // A new hit or node makes the shown listing and description stale, so both are emptied. This
    // runs under m_codeChanges, so emptying SeList does not run SeListClick.
    const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
    SeList->clear();
    SeDesc->clear();
}

void SePage::SeTreeChange() { FoundSeLstClick(); }

void SePage::SeTreeClick()
{
    const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
    // Deselecting the hit keeps SeListazClick from jumping back to it, so the clicked node is what
    // gets listed.
    FoundSeLst->clearSelection();
    FoundSeLst->setCurrentRow(-1);
}

void SePage::SeListClick()
{
    // g is the tree's selected group and r the chosen listing row. The row's code comes from
    // SeListKod, whose entries follow the rows of SeList.
    const QList<QTreeWidgetItem *> sel = SeTree->selectedItems();
    const int g = sel.isEmpty() ? -1 : m_nodes.indexOf(sel.first());
    const int r = SeList->selectedRow();
    std::string desc;
    if (g >= 0 && g < static_cast<int>(SePosList.size())) {
        files::TextFile se;
        errno = 0;
        if (!se.open("se.dat"))
            throw fileOpenError("se.dat");
        // With no row chosen, entry gives an empty code.
        const std::string &code = entry(SeListKod, r);
        std::string line;
        if (se.seek(leadingInt(SePosList[static_cast<std::size_t>(g)])))
            while (se.readLine(line) && !BuildSeDescText(line, code, m_ctx.data, SeMegjTab, desc)) {
            }
    }
    // The file's CRLF line ends become "\n" for the text edit.
    SeDesc->setPlainText(text::fromCp1250(desc).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (r >= 0 && m_options.sendButtons) {
        const std::string row = text::toCp1250(SeList->item(r)->text());
        const QString name = text::fromCp1250(row.substr(0, row.find('\t')));
        // The ampersand is doubled so the name shows as written instead of making a shortcut:
        // "A&B" becomes "A&&B", which shows as A&B.
        GoToRpTabSe->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")) +
                             QString::fromUtf8(" receptnyomtatás"));
    }
}

void SePage::SeListMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        GoToRpTabSeClick();
}

void SePage::GoToRpTabSeClick()
{
    // With no row chosen, nothing is sent.
    const int r = SeList->selectedRow();
    if (r < 0)
        return;
    const std::string row = text::toCp1250(SeList->item(r)->text());
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // Cuts the first three TAB fields off the row, and a missing field is empty: for "N\tC" the
    // parts are "N", "C" and "", and pos ends at the row's end.
    for (int k = 0; k < 3; ++k) {
        const std::size_t tab = row.find('\t', pos);
        parts.push_back(row.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
        pos = tab == std::string::npos ? row.size() : tab + 1;
    }
    RpItem item;
    item.kind = rikSe;
    item.name = parts[0];
    item.tttCode = parts[1];
    item.jogcimFlags = row.substr(pos);   // the row from its fourth field on: the aid's SeFlags
    item.daysPerPackage = "";
    m_ctx.nav.SendToRp(this, item);
}

void SePage::SeToSzakjavClick()
{
    const int r = SeList->selectedRow();
    if (r < 0) {
        showMessage(text::cp("Válasszon tételt a listázás eredményéből!"));
        return;
    }
    // The aid goes on as free text: its name and the TAB after it.
    const std::string row = text::toCp1250(SeList->item(r)->text());
    const std::size_t tab = row.find('\t');
    Navigator &nav = m_ctx.nav;
    // If the row has no TAB, find gives npos and substr takes the whole row.
    nav.AddSzjMemoLine(row.substr(0, tab == std::string::npos ? tab : tab + 1));
    nav.AddToSzakjav(false);
    nav.ShowSzjFrom(Sheet::Se);
}

} // namespace vm
