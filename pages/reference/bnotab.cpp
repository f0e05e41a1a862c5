/*
 * Builds the BNO page and runs its searches over the tree of bno.tre, which is loaded on the first
 * show and indexed into m_nodes. A one-by-one search selects its first hit in the tree and leaves
 * the hit's index in the context's search cursor, where "next" picks it up. A list search puts
 * every hit into FoundBnoLst and sets the cursor to the node count. While code refills the list,
 * m_codeChanges is raised so that the selection handler does not take those changes for clicks. A
 * click on a listed line turns it back into node text to find its node.
 */
#include "pages/reference/bnotab.h"

#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/itemviews.h"
#include "platform/radiogroup.h"
#include "platform/splitter.h"
#include "platform/tablistbox.h"
#include "platform/treetext.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vm {

// vm's window: the letter-case box, a double click to open the tree, no copy label, and accented
// captions.
BnoPageOptions BnoPageOptions::Window()
{
    BnoPageOptions o;
    o.letterCaseBox = true;
    o.clickOpensTree = false;
    o.confirmCopy = false;
    o.keresendoCaption = QStringLiteral("Keresendő:");
    o.nextCaption = QStringLiteral("Kö&vetkező");
    o.listHint = QStringLiteral("A listában dupla klikkre kinyílik a BNO fa");
    return o;
}

BnoPage::BnoPage(PageContext ctx, QWidget *parent, BnoPageOptions options)
    : QWidget(parent), BnoEdt2(new QLineEdit(this)), BnoTree2Keres(new QPushButton(QStringLiteral("&Keres"), this)),
      BnoNext2(new QPushButton(options.nextCaption, this)),
      BnoCollapse2(new QPushButton(QString::fromUtf8("BNO fát összecsuk"), this)),
      FabaListaba2(new RadioGroup(QString::fromUtf8("Keresés eredményének megjelenítése"),
                                  {QString::fromUtf8("Fában egyenként"), QString::fromUtf8("Listában felsorolva")}, 2,
                                  this)),
      BnoTree2(new QTreeWidget(this)), FoundBnoLst(new TabListBox(this)),
      CopyToClipboard(new QPushButton(QString::fromUtf8("&Vágólapra másol"), this)),
      ClipLabel1(new QLabel(QString::fromUtf8("Lista tartalma a vágólapon"), this)),
      Splitter(new SettingsSplitter(QStringLiteral("TabBno"), Qt::Horizontal, this)), m_ctx(ctx),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("BnoPage"));
    for (auto [w, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {BnoEdt2, "BnoEdt2"}, {BnoTree2Keres, "BnoTree2Keres"}, {BnoNext2, "BnoNext2"},
             {BnoCollapse2, "BnoCollapse2"}, {FabaListaba2, "FabaListaba2"}, {BnoTree2, "BnoTree2"},
             {FoundBnoLst, "FoundBnoLst"}, {CopyToClipboard, "CopyToClipboard"}, {ClipLabel1, "ClipLabel1"},
             {Splitter, "BnoSplitter"}})
        w->setObjectName(QString::fromLatin1(name));

    // Only a one-by-one search enables "next"; until then nothing has set the cursor.
    BnoNext2->setEnabled(false);
    // The page starts in list mode ("Listában felsorolva").
    FabaListaba2->setItemIndex(1);
    BnoTree2->setHeaderHidden(true);
    BnoTree2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BnoTree2->setSelectionMode(QAbstractItemView::SingleSelection);
    showCutTextToolTips(BnoTree2);
    // A long description goes on over further lines rather than end in "…".
    wrapLongItems(BnoTree2);
    FoundBnoLst->setTabWidth(40);
    FoundBnoLst->setWrapLastColumn(true);
    ClipLabel1->hide();

    auto *search = new QWidget(Splitter);
    auto *grid = new QGridLayout(search);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(m_options.keresendoCaption, search), 0, 0);
    grid->addWidget(BnoEdt2, 0, 1, 1, 2);
    if (m_options.letterCaseBox) {
        aAChb = new QCheckBox(QString::fromUtf8("kisbetű=&NAGYBETŰ"), search);
        aAChb->setObjectName(QStringLiteral("aAChb"));
        // Checked means case-insensitive matching (see letterCase).
        aAChb->setChecked(true);
        grid->addWidget(aAChb, 0, 3);
    }
    grid->addWidget(BnoTree2Keres, 1, 0);
    grid->addWidget(BnoNext2, 1, 1);
    grid->addWidget(BnoCollapse2, 1, 2, 1, 2);
    grid->addWidget(FabaListaba2, 2, 0, 1, 4);
    grid->addWidget(FoundBnoLst, 3, 0, 1, 4);
    auto *hint = new QLabel(m_options.listHint, search);
    hint->setWordWrap(true);
    grid->addWidget(hint, 4, 0, 1, 4);
    grid->addWidget(CopyToClipboard, 5, 0, 1, 2);
    grid->addWidget(ClipLabel1, 6, 0, 1, 4);
    grid->setRowStretch(3, 1);
    Splitter->addWidget(search);
    Splitter->addWidget(BnoTree2);
    Splitter->setDefaultSizes({380});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);

    on(BnoTree2Keres, &QPushButton::clicked, this, [this](bool) { BnoTree2KeresClick(); });
    on(BnoEdt2, &QLineEdit::returnPressed, this, [this] { BnoTree2KeresClick(); });
    on(BnoNext2, &QPushButton::clicked, this, [this](bool) { BnoNext2Click(); });
    on(BnoEdt2, &QLineEdit::textChanged, this, [this](const QString &) { BnoEdt2Change(); });
    on(BnoCollapse2, &QPushButton::clicked, this, [this](bool) { BnoCollapse2Click(); });
    // The handler reads the selected line: a mouse press makes the row
    // current before it selects it.
    on(FoundBnoLst, &QListWidget::itemSelectionChanged, this, [this] {
        // Selection changes during a search's clear or fill are skipped. Without clickOpensTree
        // only the double click below opens the tree.
        if (m_codeChanges == 0 && m_options.clickOpensTree)
            FoundBnoLstClick();
    });
    on(FoundBnoLst, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { FoundBnoLstDblClick(); });
    on(CopyToClipboard, &QPushButton::clicked, this, [this](bool) { CopyToClipboardClick(); });
}

void BnoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guard([this] { TabBnoShow(); });
}

void BnoPage::TabBnoShow()
{
    // The tree is loaded and indexed once; later shows keep it and the search state as they are.
    if (PageInited)
        return;
    const HourGlass busy;
    treetext::loadFromFile(BnoTree2, "bno.tre");
    // The index is built after the load, so hit numbers refer to this tree's nodes.
    m_nodes.index(BnoTree2);
    PageInited = true;
}

void BnoPage::selectNode(int index)
{
    treetext::selectNode(BnoTree2, m_nodes.node(index));
    scrollToCurrent(BnoTree2);
}

Qt::CaseSensitivity BnoPage::letterCase() const
{
    // Without the box (vmprj's page) matching is always case-insensitive; with it, only an
    // unchecked box makes it case-sensitive.
    return aAChb && !aAChb->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

QString BnoPage::listLine(int hit, bool asIs) const
{
    // For example, the node text "A00 Kolera" is listed as "A00<TAB>Kolera" unless asIs.
    QString line = m_nodes.node(hit)->text(0);
    // Code, TAB, description: the node text's first blank becomes the TAB.
    if (!asIs)
        if (const qsizetype blank = line.indexOf(QLatin1Char(' ')); blank >= 0)
            line[blank] = QLatin1Char('\t');
    return line;
}

void BnoPage::BnoTree2KeresClick()
{
    // The old hit's selection goes first, so a search without a hit leaves nothing selected.
    BnoTree2->clearSelection();
    BnoTree2->setCurrentItem(nullptr);
    // The counter is raised for the rest of this method and restored on any return, which hides
    // the list's clearing and filling from the selection handler.
    const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
    FoundBnoLst->clear();
    const bool oneByOne = FabaListaba2->itemIndex() == 0;
    BnoNext2->setEnabled(oneByOne);
    const QString text = BnoEdt2->text();
    const Qt::CaseSensitivity cs = letterCase();
    if (oneByOne) {
        const int hit = m_nodes.find(text, 0, cs);
        // Without a hit the cursor goes to the node count, past every node, so "next" stops at
        // once.
        m_ctx.SearchPos() = hit >= 0 ? hit : m_nodes.count();
        if (hit >= 0)
            selectNode(hit);
    } else {
        QStringList lines;
        for (int hit : m_nodes.findAll(text, 0, cs))
            lines << listLine(hit, cs == Qt::CaseSensitive);
        FoundBnoLst->addItems(lines);
        m_ctx.SearchPos() = m_nodes.count();
    }
    ClipLabel1->hide();
}

void BnoPage::BnoNext2Click()
{
    // A reference to the context's cursor: vmprj's pages share one, while each vm window has its
    // own.
    int &pos = m_ctx.SearchPos();
    // The search goes on from the node after the last hit, so that hit is not found again.
    pos += 1;
    if (!m_nodes.node(pos))
        return;
    const QString text = BnoEdt2->text();
    const Qt::CaseSensitivity cs = letterCase();
    // Only with the box checked and the group switched to list mode: the remaining hits are
    // appended to whatever the list holds, as node text unchanged.
    if (aAChb && aAChb->isChecked() && FabaListaba2->itemIndex() == 1) {
        // The group was switched after a one-by-one search: the rest is listed.
        const QScopedValueRollback<int> code(m_codeChanges, m_codeChanges + 1);
        for (int hit : m_nodes.findAll(text, pos, cs))
            FoundBnoLst->addItem(listLine(hit, true));
        // After listing, the cursor is past the end, so a further "next" does nothing.
        pos = m_nodes.count();
        return;
    }
    const int hit = m_nodes.find(text, pos, cs);
    if (hit < 0) {
        pos = m_nodes.count();   // past the end: "next" does nothing until a new search
        return;
    }
    pos = hit;
    selectNode(hit);
}

// The cursor belongs to the old text, so a changed text must be searched anew before "next" works.
void BnoPage::BnoEdt2Change() { BnoNext2->setEnabled(false); }

void BnoPage::BnoCollapse2Click() { BnoTree2->collapseAll(); }

void BnoPage::FoundBnoLstClick()
{
    // No selected line: nothing to look up.
    if (FoundBnoLst->selectedRow() < 0)
        return;
    // The line is the node text with its first blank turned into a TAB.
    QString text = FoundBnoLst->selectedLine();
    // This undoes listLine: "A00<TAB>Kolera" becomes "A00 Kolera" again, which is the node text
    // that findText looks up.
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0)
        text[tab] = QLatin1Char(' ');
    BnoTree2->clearSelection();
    selectNode(m_nodes.findText(text));
}

void BnoPage::FoundBnoLstDblClick() { FoundBnoLstClick(); }

void BnoPage::CopyToClipboardClick()
{
    QString text;
    for (const QString &line : FoundBnoLst->lines())
        text += line + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
    // vmprj's page only; its next search hides the label again.
    if (m_options.confirmCopy)
        ClipLabel1->show();
}

} // namespace vm
