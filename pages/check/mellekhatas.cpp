/*
 * Builds the side-effect page as three splitter panes (the drug name list over the taken-drug box,
 * the side-effect tree, and the drugs found) and runs its searches. A search takes the chosen tree
 * node's absolute index, opens the mhindin.dat / mhind.dat pair through MhFiles and refills the
 * program-wide FoundList, ending it with drugIdx -1. MhKeresClick then turns that list into rows
 * that each keep their own drug index. With taken drugs listed, only those drugs are kept
 * (FillMhSpecIdxList2); with none, every drug of the node is kept (FillMhIdxList). The taken-drug
 * box follows SharedState through takenDrugsChanged, and the tree and name list are filled once,
 * at the first showing.
 */
#include "pages/check/mellekhatas.h"

#include "core/globaldata.h"
#include "core/indexlist.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/simplecombo.h"
#include "platform/itemviews.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/drugs/druglists.h"
#include "pages/drugs/help.h"
#include "pages/pagewidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vm {

namespace {

// Caption of the message that asks for a row to delete.
constexpr const char *kCaption = "Kölcsönhatás vizsgálat";

// The side-effect index pair of one search, opened, and the node's list;
// a file that cannot be opened, or a record that is not there, is named in
// a message.
struct MhFiles {
    // Both are opened before the reader is made; a failed open leaves list empty, and every caller
    // tests list before using it.
    files::TextFile ind, indin;
    std::optional<IndexListReader> list;

    MhFiles(const std::string &dataPath, int node)
    {
        // mhind.dat is opened first, then mhindin.dat; the first that fails is named in an error
        // box and the constructor returns with no list.
        for (auto [file, name] : {std::pair{&ind, "mhind.dat"}, std::pair{&indin, "mhindin.dat"}}) {
            if (!file->open(dataPath + name)) {
                messageBox(text::cp("Nem nyitható meg a(z) ") + name + text::cp(" adatfájl, a keresés nem készült el!"),
                           text::cp("Mellékhatás"), mb::IconError);
                return;
            }
        }
        // The reader is built on the opened pair for record node, with comma-separated entries.
        list.emplace(indin, ind, node, IndexListReader::Sep::Comma);
        // A record that is missing or unreadable is reported here and the list dropped, so the
        // search shows nothing.
        if (!list->ok()) {
            damaged();
            list.reset();
        }
    }
    // Static so that a search can also report a list that stopped short after it began.
    static void damaged()
    {
        messageBox(text::cp("Az mhindin.dat vagy az mhind.dat adatfájl hibás, a lista nem teljes!"),
                   text::cp("Mellékhatás"), mb::IconError);
    }

    // Calls keep(d) for the drug indexes that name a drug of the name
    // table; an index outside it names nothing. False when the list could
    // not be read whole.
    template <typename Keep>
    bool read(const GlobalData &g, Keep keep)
    {
        // The loop runs for as long as next hands an index into d.
        for (int d = 0; list->next(d);) {
            // An index is passed on only when it lies below both NameCount and the size of
            // DrugNames, so keep never gets a drug without a name. With NameCount 500, the indexes
            // 500 and -1 are skipped without a message.
            if (d >= 0 && d < g.NameCount && static_cast<std::size_t>(d) < g.DrugNames.size())
                keep(d);
        }
        // Skipped indexes do not make the result false; only a list that could not be read to its
        // end does.
        return list->complete();
    }
};

} // namespace

// The fields in declaration order: refusals in a captioned box, a double click on a taken drug
// opens its description, F1 opens the side-effect help, and the first show chooses the first name.
MhPageOptions MhPageOptions::Window() { return {Refusal::CaptionedBox, true, kHelpContextMh, true}; }

MhPage::MhPage(PageContext ctx, QWidget *parent, MhPageOptions options)
    : QWidget(parent), m_ctx(ctx), m_options(options)
{
    setObjectName(QStringLiteral("MhPage"));

    // Left pane: the name list takes stretch 3 and the taken-drug box stretch 2, each with its
    // button row below it.
    auto *drugs = new QWidget(this);
    GyListMh = new SimpleCombo(drugs);
    GyListMh->setObjectName(QStringLiteral("GyListMh"));
    GyToList = MakeButton(drugs, "GyToList", QStringLiteral("Listához &ad >>"));
    GyListMegnez = MakeButton(drugs, "GyListMegnez", QStringLiteral("&Megnéz"));
    MhSzedettGyList = new QListWidget(drugs);
    MhSzedettGyList->setObjectName(QStringLiteral("MhSzedettGyList"));
    SzGyTorol = MakeButton(drugs, "SzGyTorol", QStringLiteral("&Töröl"));
    SzGyListatTorol = MakeButton(drugs, "SzGyListatTorol", QStringLiteral("&Listát töröl"));
    auto *drugsLayout = new QVBoxLayout(drugs);
    drugsLayout->setContentsMargins(0, 0, 0, 0);
    drugsLayout->addWidget(new QLabel(QStringLiteral("Gyógszerek:"), drugs));
    drugsLayout->addWidget(GyListMh, 3);
    drugsLayout->addLayout(ButtonRow({GyToList, GyListMegnez}));
    drugsLayout->addWidget(new QLabel(QStringLiteral("Szedett gyógyszerek:"), drugs));
    drugsLayout->addWidget(MhSzedettGyList, 2);
    drugsLayout->addLayout(ButtonRow({SzGyTorol, SzGyListatTorol}));

    // Middle pane: the side-effect tree, with the search button under it.
    auto *effects = new QWidget(this);
    MhTree = MakeTree(effects, "MhTree");
    MhKeres = MakeButton(effects, "MhKeres", QStringLiteral("&Keres"));
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->setContentsMargins(0, 0, 0, 0);
    effectsLayout->addWidget(new QLabel(QStringLiteral("Mellékhatások:"), effects));
    effectsLayout->addWidget(MhTree, 1);
    effectsLayout->addLayout(ButtonRow({MhKeres}));

    // Right pane: the rows a search found; uniform sizes let the view lay out many rows without
    // measuring each one.
    auto *found = new QWidget(this);
    MhGyList = new QListWidget(found);
    MhGyList->setObjectName(QStringLiteral("MhGyList"));
    MhGyList->setUniformItemSizes(true);
    GyMegnez = MakeButton(found, "GyMegnez", QStringLiteral("M&egnéz"));
    auto *foundLayout = new QVBoxLayout(found);
    foundLayout->setContentsMargins(0, 0, 0, 0);
    foundLayout->addWidget(new QLabel(QStringLiteral("Mellékhatást okozhatja:"), found));
    foundLayout->addWidget(MhGyList, 1);
    foundLayout->addLayout(ButtonRow({GyMegnez}));

    // The name list's pane wide enough for whole names, the tree beside it,
    // the found drugs take the rest.
    showCutTextToolTips(MhSzedettGyList);
    showCutTextToolTips(MhTree);
    showCutTextToolTips(MhGyList);
    Split = new SettingsSplitter(QStringLiteral("TabMh"), Qt::Horizontal, this);
    Split->addWidget(drugs);
    Split->addWidget(effects);
    Split->addWidget(found);
    Split->setDefaultSizes({300, 300});
    Split->fitPaneToItems(0, GyListMh->list());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Split);

    on(GyToList, &QPushButton::clicked, this, [this](bool) { AddSzGyMh(); });
    on(GyListMh, &SimpleCombo::itemActivated, this, [this](int) { AddSzGyMh(); });
    on(GyListMegnez, &QPushButton::clicked, this, [this](bool) { GyListMegnezClick(); });
    on(SzGyTorol, &QPushButton::clicked, this, [this](bool) { SzGyTorolClick(); });
    on(SzGyListatTorol, &QPushButton::clicked, this, [this](bool) { SzGyListatTorolClick(); });
    // Any change of tree node clears the found rows, so rows never stand under a node they were
    // not searched for.
    on(MhTree, &QTreeWidget::currentItemChanged, this,
       [this](QTreeWidgetItem *, QTreeWidgetItem *) { MhTreeChange(); });
    on(MhKeres, &QPushButton::clicked, this, [this](bool) { MhKeresClick(); });
    on(GyMegnez, &QPushButton::clicked, this, [this](bool) { GyMegnezClick(); });
    on(MhGyList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { GyMegnezClick(); });
    on(MhSzedettGyList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { MhSzedettGyListDblClick(); });
    // A change made on any page redraws the taken box and clears the found rows, because a
    // taken-only search may no longer match the new list.
    on(&m_ctx.shared.notify, &SharedSignals::takenDrugsChanged, this,
       [this](SharedSignals::Change) { TakenDrugsChanged(); });
    // With a help context of 0, InstallHelpKey adds no F1 shortcut.
    InstallHelpKey(this, m_ctx.nav, m_options.helpContext);
}

void MhPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guard([this] { TabMhShow(); });
}

// The taken drugs are not emptied here: they are one list with the
// interaction page, and the doctor may have entered them there.
void MhPage::TabMhShow()
{
    // Only the first showing loads; later showings keep the tree selection and the rows.
    if (PageInited)
        return;
    const HourGlass busy;
    ShowTakenDrugs(MhSzedettGyList, m_ctx.data, m_ctx.shared.TakenDrugs);
    // The tree's node order gives the absolute index that MhKeresClick uses as the record number.
    treetext::loadFromFile(MhTree, "mhnren2.dat");
    m_ctx.nav.SetGyTapItems(GyListMh, 1);
    if (m_options.firstNameChosen)
        ChooseFirstName(GyListMh);
    PageInited = true;
}

void MhPage::TakenDrugsChanged()
{
    ShowTakenDrugs(MhSzedettGyList, m_ctx.data, m_ctx.shared.TakenDrugs);
    // The found rows are cleared even after a full search, since a taken-only result may have
    // changed.
    MhGyList->clear();
}

// An itemIndex of -1 (nothing chosen) is ignored by AddTakenDrug. The box is redrawn through
// takenDrugsChanged, not here.
void MhPage::AddSzGyMh() { AddTakenDrug(m_ctx.shared, GyListMh->itemIndex(), m_options.refusal); }

void MhPage::GyListMegnezClick()
{
    // The combo's item index is used as the drug index, and the item text becomes the
    // description's caption.
    if (const int d = GyListMh->itemIndex(); d >= 0)
        m_ctx.nav.GoToLeirTabCaptioned(d, GyListMh->itemText(d), this);
}

void MhPage::MhSzedettGyListDblClick()
{
    if (!m_options.takenDblClickDescribes)
        return;
    // Rows follow the order of TakenDrugs, because ShowTakenDrugs adds them in that order. The
    // range check covers no selection and a box that is out of step.
    const int row = SelectedRow(MhSzedettGyList);
    const std::vector<int> &taken = m_ctx.shared.TakenDrugs;
    if (row >= 0 && row < static_cast<int>(taken.size()))
        m_ctx.nav.GoToLeirTabCaptioned(taken[static_cast<std::size_t>(row)], MhSzedettGyList->item(row)->text(), this);
}

void MhPage::SzGyTorolClick()
{
    // An empty box does nothing and shows no message.
    if (MhSzedettGyList->count() == 0)
        return;
    const int row = SelectedRow(MhSzedettGyList);
    if (row < 0) {
        messageBox(text::cp("Jelölje ki a listáról törlendő gyógyszert!"), text::cp(kCaption), mb::Ok);
        return;
    }
    // The box itself is redrawn by the takenDrugsChanged notification.
    m_ctx.shared.RemoveTakenDrugAt(row);
}

void MhPage::SzGyListatTorolClick() { m_ctx.shared.ClearTakenDrugs(); }

void MhPage::MhTreeChange() { MhGyList->clear(); }

void MhPage::MhKeresClick()
{
    // With no node selected, nothing happens and the previous rows stay.
    QTreeWidgetItem *node = SelectedNode(MhTree);
    if (!node)
        return;
    // The rows are cleared before the search, so a failed search leaves the box empty.
    MhGyList->clear();
    const int n = treetext::absoluteIndex(node);
    const HourGlass busy;
    // With any taken drugs listed, only those are searched for; a false result means a message has
    // already told why nothing is listed.
    if (!(MhSzedettGyList->count() > 0 ? FillMhSpecIdxList2(n) : FillMhIdxList(n)))
        return;
    // Signals are blocked while rows are added, so no row-change handler runs for each one.
    const QSignalBlocker quiet(MhGyList);
    for (const FoundEntry &e : m_ctx.shared.FoundList) {
        // The scan stops at the -1 entry the search wrote. Each row stores its drug, so a later
        // refill of FoundList by another page does not change what a row describes.
        if (e.drugIdx < 0)
            break;
        AddFoundRow(MhGyList, DrugNameText(m_ctx.data, e.drugIdx), e.drugIdx);
    }
}

bool MhPage::FillMhIdxList(int node)
{
    const GlobalData &g = m_ctx.data;
    MhFiles f(g.DataPath, node);
    if (!f.list)
        return false;
    // The count is the record's whole length before any filtering, and a list that is too long is
    // refused whole, not cut. If FoundLimit() were 600 and the node listed 700 drugs, messages
    // 144/145 would show and nothing would be listed.
    if (f.list->count() > m_ctx.shared.FoundLimit()) {
        messageBox(g.Msg(144), g.Msg(145), mb::IconInformation);
        return false;
    }
    if (f.list->count() <= 0) {
        messageBox(g.Msg(146), g.Msg(147), mb::IconInformation);
        return false;
    }
    std::vector<FoundEntry> &found = m_ctx.shared.FoundList;
    // FoundList is reset to FoundSize empty entries and then filled from index 0.
    found.assign(static_cast<std::size_t>(m_ctx.shared.FoundSize), FoundEntry{});
    std::size_t n = 0;
    // Each index that passes the name-table check is stored in order, and n counts them.
    const bool whole = f.read(g, [&](int d) { found[n++].drugIdx = d; });
    // The terminator goes right after the last kept entry: with three kept, found[3] gets -1.
    found[n].drugIdx = -1;
    // A partly read list is still shown after the damage message, so the result stays true.
    if (!whole)
        MhFiles::damaged();
    return true;
}

bool MhPage::FillMhSpecIdxList2(int node)
{
    const GlobalData &g = m_ctx.data;
    MhFiles f(g.DataPath, node);
    if (!f.list)
        return false;
    std::vector<FoundEntry> &found = m_ctx.shared.FoundList;
    found.assign(static_cast<std::size_t>(m_ctx.shared.FoundSize), FoundEntry{});
    const std::vector<int> &taken = m_ctx.shared.TakenDrugs;
    std::size_t n = 0;
    // An empty record is taken as read whole without reading it, and it then reaches the "none
    // found" message 149.
    const bool whole = f.list->count() <= 0 || f.read(g, [&](int d) {
        // n + 1 < size keeps room for the terminator. Only indexes present in TakenDrugs are kept,
        // in the record's order.
        if (n + 1 < found.size() && std::find(taken.begin(), taken.end(), d) != taken.end())
            found[n++].drugIdx = d;
    });
    found[n].drugIdx = -1;
    if (!whole) {
        // Not "none of them": the list could not be read whole.
        MhFiles::damaged();
        // After a partial read the rows found so far are shown, if there are any.
        return n > 0;
    }
    // The node's drugs were read whole, but none of them is a taken drug.
    if (n == 0) {
        messageBox(g.Msg(149), g.Msg(147), mb::IconInformation);
        return false;
    }
    return true;
}

void MhPage::GyMegnezClick()
{
    const int row = SelectedRow(MhGyList);
    // FoundRowDrug gives -1 for row -1 or a missing row, so nothing opens without a selection.
    const int d = FoundRowDrug(MhGyList, row);
    if (d >= 0)
        m_ctx.nav.GoToLeirTabCaptioned(d, MhGyList->item(row)->text(), this);
}

} // namespace vm
