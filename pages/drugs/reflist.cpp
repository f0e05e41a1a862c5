/*
 * Lists the packages of one ATC group, reached from a chosen name, an ATC tree node, an ATC code
 * or a text search, all ending in bFillSameAtc. That method reads the group's drug indexes from
 * the ATC index files, builds one row per package through GetDailyPrice, hides columns that no row
 * fills, and enables the TFX buttons for the group kinds it met; a TFX button lists again,
 * narrowed to the selected package's group id. Shared state: marks and the Last*Fix ids between
 * fill and TFX listing, CurAtc for the TFX refill, RefLstTag for the sort column, and m_atcNodes
 * pairing tree nodes with AtcCodeTab by index. RefListOptions turns the same code into the page or
 * the window, and rows go on to the description, the prescription or the public-care list.
 */
#include "pages/drugs/reflist.h"

#include "core/description.h"
#include "core/drugrecord.h"
#include "core/globaldata.h"
#include "core/indexlist.h"
#include "core/paths.h"
#include "platform/convert.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/elide.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/flowlayout.h"
#include "platform/itemviews.h"
#include "platform/registry.h"
#include "platform/simplecombo.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "platform/uppercase.h"
#include "platform/treetext.h"
#include "pages/reference/kgylist.h"
#include "pages/drugs/help.h"
#include "pages/drugs/reflistview.h"
#include "pages/drugs/ttsetting.h"
#include "pages/rp/rpitem.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace vm {

namespace {

// Column widths live under one key per column; each key holds one value
// named like the key itself.
std::string refColWidthKey(int column)
{
    // Column 3, for example, maps to a key ending in RefColWidth\3 under the current user's root.
    return "\\Software\\Velmora\\RefColWidth\\" + std::to_string(column);
}

QString ui(const std::string &cp1250) { return text::fromCp1250(cp1250); }

// The TFX buttons' working captions.
constexpr const char *kTfxNormCaption = "Normatív TFX azonosak listázása";
constexpr const char *kTfxTerkotCaption = "Eü. emelt TFX azonosak listázása";
constexpr const char *kTfxTermentCaption = "Eü. kiemelt TFX azonosak listázása";

// Button captions show '&' as a mnemonic marker; data text keeps its own.
QString buttonText(const std::string &cp1250)
{
    // A data text "A&B" becomes "A&&B", which a button shows as "A&B" with no shortcut.
    return ui(cp1250).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The window's options: columns up to Dot only, at most 600 drugs, no selection panel, a chosen
// name needed for any fill, no row selected for the chosen name, and its own help context.
RefListOptions RefListOptions::Window()
{
    RefListOptions o;
    // The column count runs through Dot inclusive.
    o.columns = refcol::Dot + 1;
    o.payableCaption = "Fizetendő";
    o.nextCaption = "Kö&vetkező";
    o.limit = 600;
    o.selectionPanel = false;
    o.ttPrefix = false;
    o.newMarkOnDeregistered = true;
    o.fillNeedsName = true;
    o.selectChosenDrugRow = false;
    o.typingDisablesNext = true;
    o.editableCaptions = true;
    o.window = true;
    o.helpContext = kHelpContextRefList;
    return o;
}

RefListPage::RefListPage(PageContext ctx, QWidget *parent, RefListOptions options)
    : QWidget(parent), m_ctx(ctx), m_options(options)
{
    setObjectName(QStringLiteral("TabRef"));
    // connectHandlers wires the controls buildControls creates, so the order matters.
    buildControls();
    connectHandlers();
}

RefListPage::~RefListPage() = default;

void RefListPage::buildControls()
{
    // Left: the name list and the ATC tree with its searches.
    GyTapRb = new QGroupBox(this);
    m_gyTapGroup = new QButtonGroup(this);
    auto *rbLayout = new QHBoxLayout(GyTapRb);
    rbLayout->setContentsMargins(4, 2, 4, 2);
    const char *rbItems[2] = {"Gyógyszer", "Tápszer"};
    for (int i = 0; i < 2; ++i) {
        auto *rb = new QRadioButton(QString::fromUtf8(rbItems[i]), GyTapRb);
        // The group ids 0 and 1 are the values GyTapRbItemIndex returns.
        m_gyTapGroup->addButton(rb, i);
        rbLayout->addWidget(rb);
    }
    m_gyTapGroup->button(0)->setChecked(true);

    Gylist = new SimpleCombo(this);
    ShowAtcList = new QCheckBox(QString::fromUtf8("Atc listát mutat"), this);
    ShowAtcList->setChecked(true);
    AtcTree = new QTreeWidget(this);
    AtcTree->setHeaderHidden(true);
    AtcTree->setColumnCount(1);
    AtcTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AtcTree->setSelectionMode(QAbstractItemView::SingleSelection);
    wrapLongItems(AtcTree);   // a long group name keeps its code in sight

    AtcKodGrp = new QGroupBox(QString::fromUtf8("Atc kódot keres"), this);
    AtcKodEdt = new QLineEdit(AtcKodGrp);
    // The validator turns typed codes into upper case, as AtcCodeTab holds them.
    AtcKodEdt->setValidator(new UpperCaseValidator(AtcKodEdt));
    AtcKodKeres = new QPushButton(QStringLiteral("Ke&res"), AtcKodGrp);
    auto *kodLayout = new QHBoxLayout(AtcKodGrp);
    kodLayout->addWidget(AtcKodEdt, 1);
    kodLayout->addWidget(AtcKodKeres);

    AtcSzovegGrp = new QGroupBox(QString::fromUtf8("Atc szövegben keres"), this);
    AtcTxtEdt = new QLineEdit(AtcSzovegGrp);
    AtcTxtKeres = new QPushButton(QStringLiteral("&Keres"), AtcSzovegGrp);
    AtcTxtNext = new QPushButton(QString::fromUtf8(m_options.nextCaption), AtcSzovegGrp);
    // Next stays disabled until a text search finds something.
    AtcTxtNext->setEnabled(false);
    auto *txtLayout = new QGridLayout(AtcSzovegGrp);
    txtLayout->addWidget(AtcTxtEdt, 0, 0, 1, 2);
    txtLayout->addWidget(AtcTxtKeres, 1, 0);
    txtLayout->addWidget(AtcTxtNext, 1, 1);

    // The name list above the tree, a handle between them.
    auto *treePane = new QWidget(this);
    auto *treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(ShowAtcList);
    treeLayout->addWidget(AtcTree, 1);
    // The splitter's name is the key its sizes are kept under.
    auto *names = new SettingsSplitter(QStringLiteral("TabRef.names"), Qt::Vertical, this);
    names->addWidget(Gylist);
    names->addWidget(treePane);
    names->setDefaultSizes({260});

    auto *leftPane = new QWidget(this);
    auto *left = new QVBoxLayout(leftPane);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(GyTapRb);
    left->addWidget(names, 1);
    left->addWidget(AtcKodGrp);
    left->addWidget(AtcSzovegGrp);

    // Right: the tools above the list, the list, the selection panel.
    // The TFX captions name the group kind once a listing has members; the
    // buttons keep the room of those captions, so nothing moves then.
    auto *tfx = new QWidget(this);
    auto *tfxRow = new QHBoxLayout(tfx);
    tfxRow->setContentsMargins(0, 0, 0, 0);
    const char *tfxCaptions[3][2] = {{"Tfx Norm", kTfxNormCaption},
                                     {"TfxTerkot", kTfxTerkotCaption},
                                     {"TfxTerment", kTfxTermentCaption}};
    // Pointers to the members, so the loop below can store each new button.
    QPushButton **tfxButtons[3] = {&TfxNorm, &TfxTerkot, &TfxTerment};
    for (int i = 0; i < 3; ++i) {
        auto *b = new ElidingButton(QString::fromUtf8(tfxCaptions[i][0]), tfx);
        b->reserveRoomFor(QString::fromUtf8(tfxCaptions[i][1]));
        tfxRow->addWidget(b);
        *tfxButtons[i] = b;
    }
    // These stay disabled until a fill meets their group kind.
    for (QPushButton *b : {TfxNorm, TfxTerkot, TfxTerment})
        b->setEnabled(false);
    KgyAdd = new QPushButton(QString::fromUtf8("Közgyógy listához ad"), this);
    HasznalatiUtmutato = new QPushButton(QString::fromUtf8("&Használati útmutató"), this);
    GroupBox1 = new QGroupBox(QString::fromUtf8("Adatoszlopok beáll."), this);
    SaveColWidth = new QPushButton(QStringLiteral("Ment"), GroupBox1);
    DefColWidth = new QPushButton(QString::fromUtf8("Mindent mutat"), GroupBox1);
    auto *colLayout = new QHBoxLayout(GroupBox1);
    colLayout->addWidget(SaveColWidth);
    colLayout->addWidget(DefColWidth);

    // The tools wrap onto a second row rather than widen the window.
    auto *tools = new FlowLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{tfx, KgyAdd, GroupBox1, HasznalatiUtmutato})
        tools->addWidget(w);

    RefLst = new RefListView(this, m_options.columns);
    // Payable and columns 8 and 13 all take the same caption.
    for (int c : {int(refcol::Payable), 8, 13})
        RefLst->refModel()->setCaption(c, QString::fromUtf8(m_options.payableCaption));
    RefLst->setCaptionsEditable(m_options.editableCaptions);
    showCutTextToolTips(RefLst);
    showCutTextToolTips(AtcTree);

    auto *rightPane = new QWidget(this);
    auto *right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(tools);
    right->addWidget(RefLst, 1);

    // These stay null without the selection panel; ShowRefSubPanel and the handler wiring check
    // for that.
    RefSubPanel = nullptr;
    ShowGyOnLeirTab = GoToRpTab = nullptr;
    TkNeMutass = nullptr;
    if (m_options.selectionPanel) {
        RefSubPanel = new QWidget(this);
        ShowGyOnLeirTab = new ElidingButton(RefSubPanel);   // captions begin with the drug's name
        GoToRpTab = new ElidingButton(RefSubPanel);
        TkNeMutass = new QCheckBox(QString::fromUtf8("Ne listázza a törzskönyvbol törölteket (TT)"), RefSubPanel);
        // A long name puts the box on a row of its own, not cut the captions.
        auto *subLayout = new FlowLayout(RefSubPanel);
        subLayout->setContentsMargins(0, 0, 0, 0);
        subLayout->addWidget(ShowGyOnLeirTab);
        subLayout->addWidget(GoToRpTab);
        subLayout->addWidget(TkNeMutass);
        RefSubPanel->setVisible(false);
        right->addWidget(RefSubPanel);
    }

    auto *split = new SettingsSplitter(QStringLiteral("TabRef"), Qt::Horizontal, this);
    split->addWidget(leftPane);
    split->addWidget(rightPane);
    // The left pane is sized to fit the names.
    split->fitPaneToItems(0, Gylist->list());

    // The keyboard's road: the name, its packages, what to do with one;
    // the searches and the tools after them.
    // (The window has no selection panel: its list goes on to the tree's box.)
    std::vector<QWidget *> road = {Gylist->edit(), Gylist->list(), RefLst};
    for (QWidget *w : {static_cast<QWidget *>(ShowGyOnLeirTab), static_cast<QWidget *>(GoToRpTab),
                       static_cast<QWidget *>(TkNeMutass), static_cast<QWidget *>(ShowAtcList)})
        if (w)
            road.push_back(w);
    // Each widget is chained to the next, which gives the whole order.
    for (std::size_t i = 0; i + 1 < road.size(); ++i)
        setTabOrder(road[i], road[i + 1]);
    auto *main = new QHBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(split);
}

void RefListPage::connectHandlers()
{
    // Runs handler h whatever the signal passes along.
    auto run = [this](void (RefListPage::*h)()) { return [this, h](auto &&...) { (this->*h)(); }; };
    on(Gylist, &SimpleCombo::itemIndexChanged, this, run(&RefListPage::GylistClick));
    // idToggled fires for the button that goes off and the one that goes on; only the checked one
    // refills, so a switch refills once.
    on(m_gyTapGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            GyTapRbClick();
    });
    if (m_options.selectionPanel) {
        on(TkNeMutass, &QCheckBox::toggled, this, run(&RefListPage::TkNeMutassClick));
        on(ShowGyOnLeirTab, &QPushButton::clicked, this, run(&RefListPage::ShowGyOnLeirTabClick));
        on(GoToRpTab, &QPushButton::clicked, this, run(&RefListPage::GoToRpTabClick));
    }
    if (m_options.typingDisablesNext)
        on(AtcTxtEdt, &QLineEdit::textChanged, this, run(&RefListPage::AtcTxtEdtChange));
    InstallHelpKey(this, m_ctx.nav, m_options.helpContext);
    on(ShowAtcList, &QCheckBox::toggled, this, run(&RefListPage::ShowAtcListClick));
    on(RefLst, &RefListView::keyUp, this, run(&RefListPage::RefLstKeyUp));
    on(RefLst, &RefListView::dblClick, this, run(&RefListPage::RefLstDblClick));
    // Return on a row acts as a double click.
    on(RefLst, &RefListView::returnPressed, this, run(&RefListPage::RefLstDblClick));
    // The menu key acts as a right press, which sends the row to the prescription.
    on(RefLst, &RefListView::menuKeyPressed, this, [this] { RefLstMouseDown(Qt::RightButton); });
    // Return on a name goes on to its packages.
    on(Gylist, &SimpleCombo::itemActivated, this, [this](int) { RefLst->setFocus(Qt::TabFocusReason); });
    on(RefLst, &RefListView::mouseDown, this, [this](Qt::MouseButton b) { RefLstMouseDown(b); });
    on(RefLst->horizontalHeader(), &QHeaderView::sectionClicked, this,
       [this](int c) { RefLstColumnClick(c); });
    on(AtcTree, &QTreeWidget::itemDoubleClicked, this, run(&RefListPage::AtcTreeDblClick));
    on(AtcKodKeres, &QPushButton::clicked, this, run(&RefListPage::AtcKodKeresClick));
    on(AtcTxtKeres, &QPushButton::clicked, this, run(&RefListPage::AtcTxtKeresClick));
    on(AtcTxtNext, &QPushButton::clicked, this, run(&RefListPage::AtcTxtNextClick));
    on(TfxNorm, &QPushButton::clicked, this, run(&RefListPage::TfxNormClick));
    on(TfxTerkot, &QPushButton::clicked, this, run(&RefListPage::TfxTerkotClick));
    on(TfxTerment, &QPushButton::clicked, this, run(&RefListPage::TfxTermentClick));
    on(SaveColWidth, &QPushButton::clicked, this, run(&RefListPage::SaveColWidthClick));
    on(DefColWidth, &QPushButton::clicked, this, run(&RefListPage::DefColWidthClick));
    on(KgyAdd, &QPushButton::clicked, this, run(&RefListPage::KgyAddClick));
    on(HasznalatiUtmutato, &QPushButton::clicked, this, run(&RefListPage::HasznalatiUtmutatoClick));
}

int RefListPage::GyTapRbItemIndex() const { return m_gyTapGroup->checkedId(); }

void RefListPage::setGyTapRbItemIndex(int index)
{
    // An index with no button does nothing; checking an already checked button emits nothing,
    // hence the direct call.
    if (QAbstractButton *b = m_gyTapGroup->button(index)) {
        if (b->isChecked())
            GyTapRbClick();   // the original fires on every set
        else
            b->setChecked(true);
    }
}

void RefListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events from the window system are skipped.
    if (event->spontaneous())
        return;
    if (m_options.window)
        guard([this] { FormShow(); });
    else
        guard([this] { TabRefShow(); });
}

// The window's activation is the doctor coming back to it from another
// window. A modal box of the window's own (a message, a question) is no
// other window: its closing gives the activation back and changes nothing.
// (A page inside a window gets the window's activation as WindowActivate;
// ActivationChange goes to the window alone.)
bool RefListPage::event(QEvent *event)
{
    // The base class handles the event first; its result is returned unchanged on every path.
    const bool handled = QWidget::event(event);
    if (!m_options.window)
        return handled;
    if (event->type() == QEvent::WindowDeactivate) {
        const QWidget *modal = QApplication::activeModalWidget();
        // A deactivation caused by another widget's modal box marks the next activation as its
        // return.
        m_leftForABox = modal && modal != window();
    } else if (event->type() == QEvent::WindowActivate) {
        // std::exchange clears the mark, so only that one activation is skipped.
        if (!std::exchange(m_leftForABox, false))
            guard([this] { FormActivate(); });
    }
    return handled;
}

// ---- First show and the drug choice -------------------------------------

void RefListPage::TabRefShow()
{
    // Every program-driven show of the page empties the name edit, while FormShow loads only once.
    Gylist->setText(QString());
    Gylist->edit()->setFocus();
    FormShow();
}

void RefListPage::FormShow()
{
    // PageInited is set last, so a failed column-width read leaves it unset and the next show
    // tries again.
    if (PageInited)
        return;
    HourGlass hourGlass;
    // The names come without a choice (in the window the activation would
    // empty it at once), the focus in their edit.
    m_ctx.nav.SetGyTapItems(Gylist, 1);
    Gylist->edit()->setFocus();
    // Only the window reads the stored TT setting; the page takes it from TkNeMutass on each fill.
    if (m_options.window)
        HideTT = ReadHideTTSetting();
    if (!LoadRefColWidths())
        return;
    // -1: no sort column yet.
    RefLstTag = -1;
    treetext::loadFromFile(AtcTree, m_ctx.data.DataPath + "atcnren2.dat");
    // findAtcCode and AtcTreeDblClick pair node i of this list with AtcCodeTab[i].
    m_atcNodes = treetext::nodes(AtcTree);
    PageInited = true;
}

// An emptied name edit chooses no name, as the platform's combo box does.
void RefListPage::FormActivate()
{
    Gylist->setText(QString());
    // With no item chosen, GylistClick and, in the window, bFillSameAtc do nothing.
    Gylist->setItemIndex(-1);
    Gylist->edit()->setFocus();
}

// The window's cursor (RefSearchPos) is its own, so typing ends only its
// searches.
void RefListPage::AtcTxtEdtChange()
{
    // A SearchPos of 0 makes Next do nothing until a new search succeeds.
    AtcTxtNext->setEnabled(false);
    m_ctx.SearchPos() = 0;
}

// 1 fills the drug names and 0 the nutrition products, the reverse of the radio index.
void RefListPage::GyTapRbClick() { m_ctx.nav.SetGyTapItems(Gylist, GyTapRbItemIndex() == 0 ? 1 : 0); }

// The same name is listed again, so the new TT choice takes effect.
void RefListPage::TkNeMutassClick() { GylistClick(); }

void RefListPage::RefLstKeyUp() { ShowRefSubPanel(); }

void RefListPage::ShowGyOnLeirTabClick() { RefLstDblClick(); }

void RefListPage::GylistClick()
{
    const int i = Gylist->itemIndex();
    if (i < 0)
        return;
    const GlobalData &g = m_ctx.data;
    const bool drugs = GyTapRbItemIndex() == 0;
    // Nutrition product keys follow the drug keys: with DrugCount 500, nutrition item 2 reads key
    // 502.
    const std::size_t key = drugs ? static_cast<std::size_t>(i) : static_cast<std::size_t>(i + g.DrugCount());
    if (key >= g.DrugKeyTab.size())
        return;
    // A drug lists by its key's first eight characters, a nutrition product by its first four.
    const std::string code = g.DrugKeyTab[key].substr(0, drugs ? 8 : 4);

    // The TFX marks are cleared first, so the buttons reflect only this listing.
    ResetLastFixVars();
    bFillSameAtc(code, 1);

    if (ShowAtcList->isChecked()) {
        // The tree is hidden while it collapses and selects, and shown again afterwards.
        AtcTree->hide();
        AtcTree->collapseAll();
        selectAtcNode(findAtcCode(code));
        AtcTree->show();
    }

    // Without selectChosenDrugRow no row stays selected.
    if (!m_options.selectChosenDrugRow) {
        RefLst->selectRowAt(-1);
        return;
    }
    // The first row whose caption begins with the chosen name's first word is selected and its
    // panel shown.
    const std::string w = firstWord(text::toCp1250(Gylist->itemText(i)));
    const auto &rows = RefLst->refModel()->rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (firstWord(rows[r].caption) == w) {
            RefLst->selectRowAt(static_cast<int>(r));
            ShowRefSubPanel();
            break;
        }
    }
}

// ---- Filling -------------------------------------------------------------

void RefListPage::bFillSameAtc(const std::string &atcArg, int mode)
{
    const GlobalData &g = m_ctx.data;
    // CurAtc is stored before any early return; tfxClick refills from it.
    CurAtc = atcArg;
    // With fillNeedsName, nothing is listed while no name is chosen.
    if (m_options.fillNeedsName && Gylist->itemIndex() < 0)
        return;
    std::string atc = atcArg;
    CutTrimLine(atc);

    const int node = g.AtcNodeOf(atc);

    std::vector<RefRow> rows;
    bool tooMany = false;
    DamagedRecords damaged;
    {
        AtcListFiles f;
        // If the files do not open, the list keeps what it showed.
        if (!f.open(g.DataPath))
            return;

        // A code that names no node has no drugs either.
        long offset = 0;
        int count = 0;
        // A failed read counts as an empty group.
        if (!ReadIndexRecord(f.indin, node, offset, count))
            count = 0;
        if (count <= 0) {
            std::vector<RefRow> none;
            // An empty group shows one no-drug row, whose empty sub the row actions check for.
            none.push_back(noDrugRow());
            RefLst->refModel()->setRows(std::move(none));
            return;
        }

        RefLst->refModel()->clear();
        // One drug more than the list shows tells that there are too many.
        bool more = false;
        const std::vector<int> drugs = ReadIndexList(f.indin, f.ind, node, m_options.limit + 1, &more);
        // With a limit of 600, reading 601 indexes sets tooMany, and the message follows the fill.
        tooMany = static_cast<int>(drugs.size()) > m_options.limit;
        for (const int d : drugs) {
            // An index outside the name table would read past it.
            if (d >= 0 && d < g.NameCount && static_cast<std::size_t>(d) < g.DrugNames.size())
                GetDailyPrice(f.nevpos, f.gyful, mode, g.DrugNames[static_cast<std::size_t>(d)], d, rows, damaged);
        }
    }
    // The rows are set in one go once the files' scope has ended.
    RefLst->refModel()->setRows(std::move(rows));
    // Damaged records are told after the list is shown.
    damaged.tell();
    if (tooMany)
        messageBox(g.Msg(72), g.Msg(69), mb::IconInformation);

    // Columns change in one go, with one repaint.
    RefLst->setUpdatesEnabled(false);
    // Stored widths come first; empty columns are then hidden over them. A registry error ends the
    // fill here with updates back on.
    if (!LoadRefColWidths()) {
        RefLst->setUpdatesEnabled(true);
        return;
    }

    const auto &list = RefLst->refModel()->rows();
    const int columns = RefLst->columnCount();
    // sub[c] holds column c+1; the last two columns are not checked. If no row fills sub[1],
    // columns 2 and 3 are hidden and c jumps to 2, so the loop goes on at sub[3].
    for (int c = 0; c < columns - 2; ++c) {
        const bool any = std::any_of(list.begin(), list.end(), [c](const RefRow &r) {
            return static_cast<std::size_t>(c) < r.sub.size() && !r.sub[static_cast<std::size_t>(c)].empty();
        });
        if (!any) {
            RefLst->setColumnWidth(c + 1, 0);
            if (c == 1) {   // no "Tb Ft": its "Fizetendo" says nothing either
                RefLst->setColumnWidth(3, 0);
                ++c;
            }
        }
    }
    // These columns are hidden on every fill, whatever they hold.
    for (int c : {20, 21, 22, 23, 24, 6, 11, 16, 27, 32})
        RefLst->setColumnWidth(c, 0);
    RefLst->setColumnWidth(refcol::Dot, 50);
    // Only lists that have these columns hide them.
    for (int c : {refcol::Niche, refcol::DbPerDoboz})
        if (c < columns)
            RefLst->setColumnWidth(c, 0);
    RefLst->setUpdatesEnabled(true);

    // Each group kind met during the fill enables its button and becomes the sort column; a later
    // kind wins, so with all three the list sorts by NkKiemelt.
    if (marks.bNorm) {
        TfxNorm->setText(QString::fromUtf8(kTfxNormCaption));
        TfxNorm->setEnabled(true);
        RefLstTag = refcol::NkAlap;
    }
    if (marks.bEutk) {
        TfxTerkot->setText(QString::fromUtf8(kTfxTerkotCaption));
        TfxTerkot->setEnabled(true);
        RefLstTag = refcol::NkEmelt;
    }
    if (marks.bEutm) {
        TfxTerment->setText(QString::fromUtf8(kTfxTermentCaption));
        TfxTerment->setEnabled(true);
        RefLstTag = refcol::NkKiemelt;
    }
    // With no TFX kind the column sorted last stays RefLstTag, so a new listing keeps that sort.
    if (RefLstTag != -1)
        RefLstColumnClick(RefLstTag);
}

void RefListPage::GetDailyPrice(files::TextFile &nevpos, files::TextFile &gyful, int mode,
                                const std::string &drugName, int drugIdx, std::vector<RefRow> &rows,
                                DamagedRecords &damaged)
{
    // The page's box sets HideTT for every drug read.
    if (TkNeMutass)
        HideTT = TkNeMutass->isChecked();

    const std::string *key = DrugKeyOf(m_ctx.data.DrugKeyTab, drugIdx);
    const RecordAt at = SeekDrugRecord(nevpos, gyful, drugIdx, key);
    // A damaged record is collected for the report; any result but Found adds no rows.
    if (at == RecordAt::Damaged)
        damaged.add(drugIdx, *key);
    if (at != RecordAt::Found)
        return;

    std::string line;
    if (!ReadGyLine(line, gyful))
        return;
    // The record's first line keys it; its first eight characters give the rows' ATC.
    LastGyKey = line.substr(0, 19);

    RefRowInput in;
    in.atc = LastGyKey.substr(0, 8);
    in.prefix = firstWord(drugName);
    in.drugIdx = drugIdx;
    in.hideTT = HideTT;
    in.ttPrefix = m_options.ttPrefix;
    in.newMarkOnDeregistered = m_options.newMarkOnDeregistered;

    // Lines are skipped up to the price section's tag; a file that ends first adds no rows.
    do {
        if (!ReadGyLine(line, gyful))
            return;
    } while (!Contains(line, gytag::Ar));
    if (!ReadGyLine(line, gyful))   // the daily-cost line; the list computes its own
        return;

    // Each line up to the active-ingredient tag, or the file's end, is one package.
    while (ReadGyLine(line, gyful) && !Contains(line, gytag::Ha)) {
        // Listing one TFX group: once the group kind is known to be present,
        // only the packages of the chosen group stay.
        in.tfxField = -1;
        if (mode == 2 && marks.bNorm) {
            in.tfxField = 14;
            in.tfxId = LastNormFix;
        } else if (mode == 3 && marks.bEutk) {
            in.tfxField = 15;
            in.tfxId = LastEutkFix;
        } else if (mode == 4 && marks.bEutm) {
            in.tfxField = 16;
            in.tfxId = LastEutmFix;
        }
        // A line makeRefRow turns down adds no row.
        if (auto row = makeRefRow(line, in, marks))
            rows.push_back(std::move(*row));
    }
}

void RefListPage::ResetLastFixVars()
{
    // Clearing marks and ids means a later fill lists every package again.
    marks = TfxMarks{};
    TfxNorm->setEnabled(false);
    TfxTerkot->setEnabled(false);
    TfxTerment->setEnabled(false);
    LastNormFix.clear();
    LastEutkFix.clear();
    LastEutmFix.clear();
}

void RefListPage::ShowRefSubPanel()
{
    const int r = RefLst->selectedRow();
    // Nothing happens without a selected row or without the panel, as in the window.
    if (r < 0 || !RefSubPanel)
        return;
    std::string t = RefLst->refModel()->row(r).caption;
    // "TT - ABC 10 mg" gives "ABC", the name the two captions begin with.
    if (t.starts_with("TT - "))
        t.erase(0, 5);
    t = firstWord(t);
    // Alt+L and Alt+P, the list's Return and context-menu keys beside them.
    ShowGyOnLeirTab->setText(buttonText(t) + QString::fromUtf8(" &leírásra"));
    GoToRpTab->setText(buttonText(t) + QString::fromUtf8(" rece&ptnyomtatás"));
    RefSubPanel->setVisible(true);
}

bool RefListPage::LoadRefColWidths()
{
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        // A column with no stored key keeps its width; any registry error is shown and returns
        // false, which stops the caller.
        for (int i = 0; i < RefLst->columnCount(); ++i) {
            const std::string key = refColWidthKey(i);
            // The value read is named like the key itself.
            if (reg.openKey(key, false))
                RefLst->setColumnWidth(i, reg.readInteger(key));
        }
    } catch (const RegistryError &e) {
        showRegistryError(e);
        return false;
    }
    return true;
}

// ---- Sorting -------------------------------------------------------------

void RefListPage::RefLstColumnClick(int column)
{
    RefListModel *m = RefLst->refModel();
    // Any caption holding a star loses its first and last character: "*Ár*" becomes "Ár", so only
    // one column stays marked.
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString cap = m->caption(c);
        if (cap.contains(QLatin1Char('*')))
            m->setCaption(c, cap.mid(1, cap.size() - 2));
    }
    // The sorted column's caption is framed in stars, and RefLstTag remembers it.
    m->setCaption(column, QLatin1Char('*') + m->caption(column) + QLatin1Char('*'));
    RefLstTag = column;
    m->sortByColumn(column);
}

// ---- The ATC tree and its searches ---------------------------------------

void RefListPage::selectAtcNode(int index)
{
    // -1 clears the selection; any other index must come from findAtcCode or findAtcText, which
    // stay inside m_atcNodes.
    treetext::selectNode(AtcTree, index >= 0 ? m_atcNodes[static_cast<std::size_t>(index)] : nullptr);
}

void RefListPage::AtcTreeDblClick()
{
    const QList<QTreeWidgetItem *> sel = AtcTree->selectedItems();
    if (sel.isEmpty())
        return;
    RefLst->refModel()->clear();
    const GlobalData &g = m_ctx.data;
    // A node not in m_atcNodes gives an index past its end, and the empty code below.
    const auto it = std::find(m_atcNodes.begin(), m_atcNodes.end(), sel.first());
    const std::size_t index = static_cast<std::size_t>(it - m_atcNodes.begin());
    // A node past the code table stands for no code, and lists nothing.
    const std::string code = index < g.AtcCodeTab.size() && static_cast<int>(index) < g.AtcCount
                                 ? g.AtcCodeTab[index].substr(0, 8)
                                 : std::string();
    // The TFX marks are cleared before the new listing, as for a name choice.
    ResetLastFixVars();
    bFillSameAtc(code, 1);
}

void RefListPage::AtcKodKeresClick()
{
    std::string s = text::toCp1250(AtcKodEdt->text());
    // A code longer than four characters gets a blank after the fourth: "A01AA01" becomes "A01A
    // A01", the form AtcCodeTab is searched with; the edit shows the corrected code.
    if (s.size() > 4 && s[4] != ' ') {
        s.insert(4, 1, ' ');
        AtcKodEdt->setText(ui(s));
    }
    // Only an exact match with an AtcCodeTab entry counts.
    const int hit = findAtcCode(s);
    if (hit < 0) {
        showMessage(text::cp("Hibás ATC kód!"));
        return;
    }
    selectAtcNode(hit);
    AtcTreeDblClick();
}

int RefListPage::findAtcCode(const std::string &code) const
{
    const GlobalData &g = m_ctx.data;
    // The scan stops at the shortest of the three, so both tables stay in range.
    const std::size_t n = std::min({m_atcNodes.size(), g.AtcCodeTab.size(),
                                    static_cast<std::size_t>(std::max(g.AtcCount, 0))});
    for (std::size_t count = 0; count < n; ++count)
        if (g.AtcCodeTab[count] == code)
            return static_cast<int>(count);
    return -1;
}

int RefListPage::findAtcText(const QString &t, int from) const
{
    const int n = std::min(static_cast<int>(m_atcNodes.size()), m_ctx.data.AtcCount);
    // Both sides are upper-cased, so the match ignores case; a negative start counts from 0.
    for (int count = std::max(from, 0); count < n; ++count)
        if (m_atcNodes[static_cast<std::size_t>(count)]->text(0).toUpper().contains(t))
            return count;
    return -1;
}

void RefListPage::AtcTxtKeresClick()
{
    int &searchPos = m_ctx.SearchPos();
    // A new search always starts from the first node.
    searchPos = 0;
    const int hit = findAtcText(AtcTxtEdt->text().toUpper(), 0);
    if (hit < 0) {
        showMessage(text::cp("Nem található!"));
        return;
    }
    selectAtcNode(hit);
    // Next starts after this hit; as it is never 0 after a hit, Next stays usable.
    searchPos = hit + 1;
    AtcTreeDblClick();
    AtcTxtNext->setEnabled(true);
}

void RefListPage::AtcTxtNextClick()
{
    int &searchPos = m_ctx.SearchPos();
    // 0 means no successful search since the text last changed.
    if (searchPos == 0)
        return;
    const int hit = findAtcText(AtcTxtEdt->text().toUpper(), searchPos);
    if (hit < 0) {
        showMessage(text::cp("Nincs több!"));
        return;
    }
    selectAtcNode(hit);
    searchPos = hit + 1;
    AtcTreeDblClick();
}

void RefListPage::ShowAtcListClick()
{
    // An unchecked box collapses and disables the tree; GylistClick then leaves it alone.
    if (!ShowAtcList->isChecked())
        AtcTree->collapseAll();
    AtcTree->setEnabled(ShowAtcList->isChecked());
}

// ---- TFX groups ------------------------------------------------------------

void RefListPage::tfxClick(int column, std::string &storedId, int mode)
{
    const std::string save = CurAtc;
    // A listing narrower than eight characters has no TFX groups to list.
    if (CurAtc.size() < 8)
        return;
    const int r = RefLst->selectedRow();
    if (r < 0) {
        showMessage(text::cp("Jelöljön ki egy készítményt az alsó listából"));
        return;
    }
    const RefRow &row = RefLst->refModel()->row(r);
    if (row.sub.empty())   // the no-drug row
        return;
    // The group is listed from the code's first six characters, wider than the current listing.
    CurAtc = CurAtc.substr(0, 6);

    // The cell holds the group id with the package's category code after
    // it; the listing is of the group, whatever category its packages have.
    std::string id = row.cell(column);
    const std::string &code = row.cell(column - 1);
    // An id beginning with '0' is cleared; otherwise a trailing category code is cut: id "12345B"
    // with code "B" gives "12345".
    if (id.starts_with('0'))
        id.clear();
    else if (!code.empty() && id.size() >= code.size() && id.ends_with(code))
        id.erase(id.size() - code.size());
    storedId = id;

    // The listing disables the button that has the keyboard; the keyboard
    // goes on to the group's rows, not to the control after the button.
    const bool fromButton = TfxNorm->hasFocus() || TfxTerkot->hasFocus() || TfxTerment->hasFocus();
    // The refill runs with the stored id; CurAtc is then restored for the next button.
    bFillSameAtc(CurAtc, mode);
    CurAtc = save;
    // Cleared after the fill, so the stored id filters only this listing and the buttons stay
    // disabled until the next fill.
    ResetLastFixVars();
    if (fromButton)
        RefLst->setFocus(Qt::OtherFocusReason);
}

// Modes 2, 3 and 4 pair with fields 14, 15 and 16 in GetDailyPrice.
void RefListPage::TfxNormClick() { tfxClick(refcol::NormFix, LastNormFix, 2); }
void RefListPage::TfxTerkotClick() { tfxClick(refcol::EuemFix, LastEutkFix, 3); }
void RefListPage::TfxTermentClick() { tfxClick(refcol::EukiemFix, LastEutmFix, 4); }

// ---- Column widths ---------------------------------------------------------

void RefListPage::SaveColWidthClick()
{
    try {
        Registry reg;
        reg.setRootKeyCurrentUser();
        for (int i = 0; i < RefLst->columnCount(); ++i) {
            const int width = RefLst->columnWidth(i);
            // Hidden columns are not saved, so their stored width stays.
            if (width == 0)
                continue;
            const std::string key = refColWidthKey(i);
            // The width is written only where openKey succeeds for that column's key.
            if (reg.openKey(key, false))
                reg.writeInteger(key, width);
        }
    } catch (const RegistryError &e) {
        showRegistryError(e);
    }
}

void RefListPage::DefColWidthClick()
{
    // The name column gets 150, every other column 40, which also shows the hidden ones.
    RefLst->setColumnWidth(0, 150);
    for (int c = 1; c < RefLst->columnCount(); ++c)
        RefLst->setColumnWidth(c, 40);
}

// ---- Row actions -----------------------------------------------------------

void RefListPage::RefLstDblClick()
{
    const int r = RefLst->selectedRow();
    if (r < 0)
        return;
    const RefRow &row = RefLst->refModel()->row(r);
    if (row.sub.empty())
        return;
    // The row's drug index is the leading number of its GyIdx cell; 1 asks for a drug, 0 for a
    // nutrition product.
    const int d = leadingInt(row.cell(refcol::GyIdx));
    m_ctx.nav.GoToLeirTabKind(d, GyTapRbItemIndex() == 0 ? 1 : 0, this);
}

void RefListPage::RefLstMouseDown(Qt::MouseButton button)
{
    // Any press shows the panel; a right press also sends the row to the prescription.
    ShowRefSubPanel();
    if (button == Qt::RightButton)
        GoToRpTabClick();
}

void RefListPage::HasznalatiUtmutatoClick()
{
    Navigator &nav = m_ctx.nav;
    // With a help context the navigator opens that chapter; otherwise the help sheet opens at
    // topic 4.
    if (m_options.helpContext != 0) {
        nav.ShowHelpContext(m_options.helpContext);
        return;
    }
    nav.SetHighlighted(this, false);
    nav.ShowTab(nav.TabSheet(Sheet::Help));   // TabAbout, showing TabHelp
    nav.SetHighlighted(nav.TabSheet(Sheet::About), true);
    nav.ShowHelpTopic(4);                     // "Részletes lista"
}

// The selected package goes to the prescription. The recommendation's
// item fields start afresh from this drug.
void RefListPage::GoToRpTabClick()
{
    const int r = RefLst->selectedRow();
    if (r < 0)
        return;
    const RefRow &row = RefLst->refModel()->row(r);
    if (row.sub.empty())   // the row of a group without drugs: no package
        return;

    SharedState &sh = m_ctx.shared;
    // The recommendation fields are emptied before the new item is sent.
    sh.SzjBno.clear();
    sh.SzjHatoanyag.clear();
    sh.SzjAdagolas.clear();
    sh.SzjEmeltMertek.clear();
    sh.SzjEmeltPont.clear();
    sh.SzjKiemeltPont.clear();
    sh.SzjIdotartam.clear();

    RpItem item;
    // The item carries only the first character of the Info cell, beside the ATC and Adagmod
    // cells.
    item.szj = SzjDrug{row.cell(refcol::Atc), row.cell(refcol::Info).substr(0, 1), row.cell(refcol::Adagmod)};
    item.kind = rikGy;
    item.name = row.caption;
    item.tttCode = row.cell(refcol::Ttt);
    item.emeltPontok = row.cell(refcol::Eutk);
    item.kiemeltPontok = row.cell(refcol::Eutm);
    item.jogcimFlags = row.cell(refcol::Info);
    item.daysPerPackage = row.cell(refcol::Dot);
    // A cell that is not a number counts as 0, as every list cell does.
    // The window has neither column and passes neither.
    if (refcol::DbPerDoboz < RefLst->columnCount()) {
        item.nicheId = leadingInt(row.cell(refcol::Niche));
        item.dbPerDoboz = leadingInt(row.cell(refcol::DbPerDoboz));
    }
    m_ctx.nav.SendToRp(this, item);
}

// The selected package goes to the public-care list, with the active
// ingredient its ATC code names in the ATC tree.
void RefListPage::KgyAddClick()
{
    const int r = RefLst->selectedRow();
    const RefRow *row = r >= 0 ? &RefLst->refModel()->row(r) : nullptr;
    // No selection or the no-drug row gives the same prompt.
    if (!row || row->sub.empty()) {
        showMessage(text::cp("Jelöljön ki egy készítményt az alsó listából"));
        return;
    }
    // A code not found in the tree sends an empty active ingredient.
    const int node = findAtcCode(row->cell(refcol::Atc));
    const std::string hatoanyag =
        node >= 0 ? KgyHatoanyag(text::toCp1250(m_atcNodes[static_cast<std::size_t>(node)]->text(0))) : std::string();
    KgyAppend(GetKgyTxtPath(), {row->cell(refcol::Atc), row->cell(refcol::Ttt), row->caption,
                                row->cell(refcol::GyForma), hatoanyag});
}

} // namespace vm
