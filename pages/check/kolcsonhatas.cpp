/*
 * Builds the interaction page's widgets, wires their handlers, and acts as the KhReport through
 * which KhChecker writes its results back. Drugs the doctor adds go into the shared TakenDrugs,
 * and the page redraws its taken-drug box whenever the shared takenDrugsChanged signal fires, so
 * the box follows changes made from any page. The chosen contraindications live in SelectedEll,
 * whose entries stay in the same order as the rows of EllList. The check button runs mode 1 and
 * the ATC search runs mode 2 with the selected tree node. Each run builds a fresh KhChecker that
 * calls AddResultLine, AddFoundRow and the other overrides below. Data files are loaded only once,
 * on the page's first show.
 */
#include "pages/check/kolcsonhatas.h"

#include "core/globaldata.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/itemviews.h"
#include "platform/pagecontrol.h"
#include "platform/richedit.h"
#include "platform/simplecombo.h"
#include "platform/splitter.h"
#include "platform/tablistbox.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/drugs/druglists.h"
#include "pages/drugs/help.h"
#include "pages/pagewidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vm {

namespace {

// Gives every sheet a QVBoxLayout with 4-pixel margins; the constructor relies on this when it
// casts a sheet's layout() to QVBoxLayout to call addLayout.
QWidget *addSheet(QTabWidget *pages, const char *name, const QString &caption)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 4, 4, 4);
    pages->addTab(sheet, caption);
    return sheet;
}

// A captioned list with its buttons, one pane of the right-hand column.
QWidget *listPane(QWidget *parent, const QString &caption, QListWidget *list, QLayout *buttons)
{
    auto *pane = new QWidget(parent);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, pane));
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return pane;
}

} // namespace

// The window's settings: rows sorted by cost, refusals shown as captioned boxes, the result
// emptied by an added drug and by a new ATC node, the result page in front at start, a help
// context, and the first drug name chosen on first show.
KhPageOptions KhPageOptions::Window()
{
    KhPageOptions o;
    o.rows = KhRows::ByCost;
    o.eredmenyCaption = QStringLiteral("Ellenőrzés eredménye");
    o.ellenorizCaption = QStringLiteral("Szedett gyógszereket - ellenjavallatokat ellenőriz");
    o.refusal = Refusal::CaptionedBox;
    o.addClearsResult = true;
    o.atcChangeClears = true;
    o.startOnResult = true;
    o.helpContext = kHelpContextKh;
    o.firstNameChosen = true;
    return o;
}

// Builds and connects the widgets only; the drug names and the two trees are loaded on the first
// show, in TabKhShow.
KhPage::KhPage(PageContext ctx, QWidget *parent, KhPageOptions options)
    : QWidget(parent), m_ctx(ctx), m_options(std::move(options))
{
    setObjectName(QStringLiteral("KhPage"));

    Tab = new PageControl(this);
    Tab->setObjectName(QStringLiteral("Tab"));
    GyTab = addSheet(Tab, "GyTab", QStringLiteral("Gyógyszerek"));
    ETab = addSheet(Tab, "ETab", QStringLiteral("Ellenjavallatok"));
    ATCTab = addSheet(Tab, "ATCTab", QStringLiteral("ATC"));
    EredmenyTab = addSheet(Tab, "EredmenyTab", m_options.eredmenyCaption);

    GyListKh = new SimpleCombo(GyTab);
    GyListKh->setObjectName(QStringLiteral("GyListKh"));
    GyToListKh = MakeButton(GyTab, "GyToListKh", QStringLiteral("Listá&hoz ad >>"));
    GyMegnezKh = MakeButton(GyTab, "GyMegnezKh", QStringLiteral("&Megnéz"));
    GyTab->layout()->addWidget(GyListKh);
    // The cast holds because addSheet gave GyTab a QVBoxLayout, and addLayout is not available on
    // a plain QLayout.
    static_cast<QVBoxLayout *>(GyTab->layout())->addLayout(ButtonRow({GyToListKh, GyMegnezKh}));

    EllTree = MakeTree(ETab, "EllTree");
    EllToList = MakeButton(ETab, "EllToList", QStringLiteral("Listához a&d >>"));
    ETab->layout()->addWidget(EllTree);
    static_cast<QVBoxLayout *>(ETab->layout())->addLayout(ButtonRow({EllToList}));

    AtcTreeKh = MakeTree(ATCTab, "AtcTreeKh");
    ATCKeres = MakeButton(ATCTab, "ATCKeres", QStringLiteral("&Keres"));
    ATCTab->layout()->addWidget(AtcTreeKh);
    static_cast<QVBoxLayout *>(ATCTab->layout())->addLayout(ButtonRow({ATCKeres}));

    EredmenyRtf = new RichEdit(EredmenyTab);
    EredmenyRtf->setObjectName(QStringLiteral("EredmenyRtf"));
    EredmenyRtf->setReadOnly(true);
    EredmenyRtf->setLineWrapMode(QTextEdit::NoWrap);
    EredmenyRtf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EredmenyRtf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EredmenyTab->layout()->addWidget(EredmenyRtf);

    // The left-hand column: the check, and the three lists under it.
    auto *left = new QWidget(this);
    Ellenoriz = MakeButton(left, "Ellenoriz", m_options.ellenorizCaption);

    KhSzedettGyList = new QListWidget(left);
    KhSzedettGyList->setObjectName(QStringLiteral("KhSzedettGyList"));
    KhSzGyTorol = MakeButton(left, "KhSzGyTorol", QStringLiteral("Töröl"));
    KhSzGyListTorol = MakeButton(left, "KhSzGyListTorol", QStringLiteral("Listát töröl"));

    EllList = new QListWidget(left);
    EllList->setObjectName(QStringLiteral("EllList"));
    EllTorol = MakeButton(left, "EllTorol", QStringLiteral("Töröl"));
    EllListTorol = MakeButton(left, "EllListTorol", QStringLiteral("Listát töröl"));

    KhGyList = new TabListBox(left);
    KhGyList->setObjectName(QStringLiteral("KhGyList"));
    KhGyList->setTabWidth(120);
    KhGyMegnez = MakeButton(left, "KhGyMegnez", QStringLiteral("Megnéz"));
    KgyJelolve = new QCheckBox(QStringLiteral("Közgyógy jelölve"), left);
    KgyJelolve->setObjectName(QStringLiteral("KgyJelolve"));
    // Stays hidden until the checker calls FoundListIncomplete; ClearFound hides it again before
    // each new search.
    KhGyListNote = new QLabel(QStringLiteral("A lista hiányos vizsgálaton alapul: kerülendő készítmény is lehet rajta!"),
                              left);
    KhGyListNote->setObjectName(QStringLiteral("KhGyListNote"));
    KhGyListNote->setWordWrap(true);
    KhGyListNote->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    KhGyListNote->hide();
    for (QListWidget *list : {KhSzedettGyList, EllList})
        showCutTextToolTips(list);

    auto *lists = new SettingsSplitter(QStringLiteral("TabKh.lists"), Qt::Vertical, left);
    lists->addWidget(listPane(lists, QStringLiteral("Szedett gyógyszerek:"), KhSzedettGyList,
                              ButtonRow({KhSzGyTorol, KhSzGyListTorol})));
    lists->addWidget(
        listPane(lists, QStringLiteral("Ellenjavallatok:"), EllList, ButtonRow({EllTorol, EllListTorol})));
    QWidget *foundPane =
        listPane(lists, QStringLiteral("Talált gyógyszerek:"), KhGyList, ButtonRow({KhGyMegnez, KgyJelolve}));
    // Index 1 places the note between the caption label (index 0) and the found list.
    static_cast<QVBoxLayout *>(foundPane->layout())->insertWidget(1, KhGyListNote);
    lists->addWidget(foundPane);

    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(Ellenoriz);
    leftLayout->addWidget(lists, 1);

    // The lists keep their width, the pages (the result lines are long) take the rest.
    Split = new SettingsSplitter(QStringLiteral("TabKh"), Qt::Horizontal, this);
    Split->addWidget(left);
    Split->addWidget(Tab);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Split);
    if (m_options.startOnResult)
        Tab->setCurrentWidget(EredmenyTab);
    InstallHelpKey(this, m_ctx.nav, m_options.helpContext);

    on(GyToListKh, &QPushButton::clicked, this, [this](bool) { AddSzGyKh(); });
    on(GyListKh, &SimpleCombo::itemActivated, this, [this](int) { AddSzGyKh(); });
    on(GyMegnezKh, &QPushButton::clicked, this, [this](bool) { GyMegnezKhClick(); });
    on(KhSzedettGyList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { KhSzedettGyListDblClick(); });
    on(EllToList, &QPushButton::clicked, this, [this](bool) { EllToListClick(); });
    on(KhSzGyTorol, &QPushButton::clicked, this, [this](bool) { KhSzGyTorolClick(); });
    on(KhSzGyListTorol, &QPushButton::clicked, this, [this](bool) { KhSzGyListTorolClick(); });
    on(EllTorol, &QPushButton::clicked, this, [this](bool) { EllTorolClick(); });
    on(EllListTorol, &QPushButton::clicked, this, [this](bool) { EllListTorolClick(); });
    on(ATCKeres, &QPushButton::clicked, this, [this](bool) { ATCKeresClick(); });
    on(AtcTreeKh, &QTreeWidget::currentItemChanged, this,
       [this](QTreeWidgetItem *, QTreeWidgetItem *) { ATCTreeChange(); });
    on(Ellenoriz, &QPushButton::clicked, this, [this](bool) { EllenorizClick(); });
    on(KhGyMegnez, &QPushButton::clicked, this, [this](bool) { KhGyMegnezClick(); });
    on(KhGyList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { KhGyMegnezClick(); });
    // This connection keeps the taken-drug box in step with TakenDrugs whichever page changed it.
    on(&m_ctx.shared.notify, &SharedSignals::takenDrugsChanged, this,
       [this](SharedSignals::Change change) { TakenDrugsChanged(change); });
}

void KhPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Called on every show; the PageInited test in TabKhShow keeps the loading to the first show.
    guard([this] { TabKhShow(); });
}

// The taken drugs are not emptied here: they are one list with the
// side-effect page, and the doctor may have entered them there.
void KhPage::TabKhShow()
{
    if (PageInited)
        return;
    const HourGlass busy;
    m_ctx.nav.SetGyTapItems(GyListKh, 1);
    if (m_options.firstNameChosen)
        ChooseFirstName(GyListKh);
    // The lists wide enough for whole names, and a found row for its caution
    // mark, the longest name and a public-care cost beside it, until the
    // doctor moves the handle; the pages keep half the window at least.
    const QStringList names = GyListKh->items();
    const QFontMetrics fm(KhGyList->font());
    const auto longest = std::max_element(names.begin(), names.end(), [&fm](const QString &a, const QString &b) {
        return fm.horizontalAdvance(a) < fm.horizontalAdvance(b);
    });
    // The widest found row is made of message 76 (the caution mark), the widest drug name, a tab,
    // and "-K 9999.99" as a wide public-care cost. When there are no names, longest equals end()
    // and an empty name is used.
    const QString row = text::fromCp1250(m_ctx.data.Msg(76)) + QLatin1Char(' ') + (longest == names.end() ? QString() : *longest)
                        + QStringLiteral("\t-K 9999.99");
    // The column takes the wider of the taken list (its widest name plus 8 pixels) and the sample
    // found row, but never more than half the window. For example, with 620 pixels needed in a
    // 1000-pixel window, the default width is 500.
    const int lists = std::max(longestItemWidth(KhSzedettGyList, names) + 8, KhGyList->widthForLine(row));
    Split->setDefaultSizes({std::min(lists, window()->width() / 2)});
    ShowTakenDrugs(KhSzedettGyList, m_ctx.data, m_ctx.shared.TakenDrugs);
    treetext::loadFromFile(EllTree, "ellnren2.dat");
    treetext::loadFromFile(AtcTreeKh, "atcnren2.dat");
    // Set last, so the work above runs again on the next show if any step before it threw.
    PageInited = true;
}

void KhPage::TakenDrugsChanged(SharedSignals::Change change)
{
    ShowTakenDrugs(KhSzedettGyList, m_ctx.data, m_ctx.shared.TakenDrugs);
    ClearFound();
    // On the page an added drug leaves the last result standing; a
    // removed one does not.
    if (change != SharedSignals::Change::Added || m_options.addClearsResult)
        EredmenyRtf->clear();
}

void KhPage::ClearFound()
{
    KhGyList->clear();
    KhGyListNote->hide();
}

void KhPage::AddSzGyKh() { AddTakenDrug(m_ctx.shared, GyListKh->itemIndex(), m_options.refusal); }

void KhPage::GyMegnezKhClick()
{
    // itemIndex is negative when no name is chosen, and then nothing happens.
    if (const int d = GyListKh->itemIndex(); d >= 0)
        m_ctx.nav.GoToLeirTabCaptioned(d, GyListKh->itemText(d), this);
}

void KhPage::KhSzedettGyListDblClick()
{
    const int row = SelectedRow(KhSzedettGyList);
    const std::vector<int> &taken = m_ctx.shared.TakenDrugs;
    // The rows of the box mirror TakenDrugs in order, so the row number indexes it directly once
    // it is checked to be in range.
    if (row >= 0 && row < static_cast<int>(taken.size()))
        m_ctx.nav.GoToLeirTabCaptioned(taken[static_cast<std::size_t>(row)], KhSzedettGyList->item(row)->text(), this);
}

bool KhPage::SelectedFirst(QListWidget *box, const QString &message)
{
    if (SelectedRow(box) >= 0)
        return true;
    Refuse(message, m_options.refusal);
    // Only the plain-message refusal moves the focus to the box; with a captioned box the focus
    // stays where it is.
    if (m_options.refusal == Refusal::Message)
        box->setFocus();
    return false;
}

void KhPage::EllToListClick()
{
    QTreeWidgetItem *node = SelectedNode(EllTree);
    if (!node)
        return;
    const int e = treetext::absoluteIndex(node);
    std::vector<int> &selected = m_ctx.shared.SelectedEll;
    // A node with no index, or a contraindication already on the list, is ignored without any
    // message.
    if (e < 0 || std::find(selected.begin(), selected.end(), e) != selected.end())
        return;
    // SharedState::kMaxEll is the cap; the refusal text gives 20 as the number.
    if (static_cast<int>(selected.size()) >= SharedState::kMaxEll) {
        Refuse(QStringLiteral("Legföljebb 20 ellenjavallat adható meg"), m_options.refusal);
        return;
    }
    // The found list and result box are emptied first, because they were computed for the old
    // selection.
    ClearFound();
    EredmenyRtf->clear();
    // SelectedEll and EllList grow together, so row n of the box is entry n of SelectedEll;
    // EllTorolClick depends on this.
    selected.push_back(e);
    EllList->addItem(node->text(0));
}

void KhPage::KhSzGyTorolClick()
{
    if (KhSzedettGyList->count() == 0
        || !SelectedFirst(KhSzedettGyList, QStringLiteral("Jelölje ki a listáról törlendő gyógyszert!")))
        return;
    // Only the shared list changes here; the box is redrawn by TakenDrugsChanged.
    m_ctx.shared.RemoveTakenDrugAt(SelectedRow(KhSzedettGyList));
}

void KhPage::KhSzGyListTorolClick() { m_ctx.shared.ClearTakenDrugs(); }

void KhPage::EllTorolClick()
{
    if (EllList->count() == 0
        || !SelectedFirst(EllList, QStringLiteral("Jelölje ki a listáról törlendő ellenjavallatot!")))
        return;
    const int row = SelectedRow(EllList);
    // takeItem hands ownership of the item back, so it is deleted here.
    delete EllList->takeItem(row);
    std::vector<int> &selected = m_ctx.shared.SelectedEll;
    // The row is checked against SelectedEll's size before erasing, so a box row with no matching
    // entry does not erase past its end.
    if (row < static_cast<int>(selected.size()))
        selected.erase(selected.begin() + row);
    ClearFound();
}

void KhPage::EllListTorolClick()
{
    m_ctx.shared.SelectedEll.clear();
    EllList->clear();
    EredmenyRtf->clear();
}

void KhPage::ATCKeresClick()
{
    QTreeWidgetItem *node = SelectedNode(AtcTreeKh);
    if (!node)
        return;
    ClearFound();
    EredmenyRtf->clear();
    // Mode 2 first repeats the taken-drug check, then searches this node's ATC group.
    RunCheck(2, treetext::absoluteIndex(node));
}

void KhPage::ATCTreeChange()
{
    if (!m_options.atcChangeClears)
        return;
    ClearFound();
    EredmenyRtf->clear();
}

void KhPage::EllenorizClick()
{
    EredmenyRtf->clear();
    ClearFound();
    RunCheck(1, -1);
}

void KhPage::RunCheck(int mode, int atcNode)
{
    const HourGlass busy;
    const RichEdit::Filling once(*EredmenyRtf);
    // A new checker is made for each run, with this page as its report, so no findings carry over
    // between runs; only the outcome is kept, in LastOutcome.
    KhChecker checker(m_ctx.data, m_ctx.shared, *this, m_options.rows);
    LastOutcome = checker.KhCheck(mode, atcNode);
}

void KhPage::KhGyMegnezClick()
{
    const int row = SelectedRow(KhGyList);
    // FoundRowDrug gives the drug index stored with the row, or a negative value when there is
    // none (also when no row is selected).
    const int d = FoundRowDrug(KhGyList, row);
    if (d >= 0)
        m_ctx.nav.GoToLeirTabCaptioned(d, KhGyList->item(row)->text(), this);
}

void KhPage::AddResultLine(std::string_view line) { EredmenyRtf->addLine(line); }

void KhPage::AddFoundRow(std::string_view row, int drugIdx)
{
    // The checker's rows are Windows-1250 text and are converted before display; the drug index
    // travels with the row, so later lookups do not depend on the row's text.
    vm::AddFoundRow(KhGyList, text::fromCp1250(row), drugIdx);
}

void KhPage::SelectFirstFoundRow()
{
    // An empty list is left unselected, for example when the search found nothing.
    if (KhGyList->count() > 0) {
        KhGyList->setCurrentRow(0);
        scrollToCurrent(KhGyList);
    }
}

void KhPage::FoundListIncomplete() { KhGyListNote->show(); }

bool KhPage::MarkPublicCare() const { return KgyJelolve->isChecked(); }

} // namespace vm
