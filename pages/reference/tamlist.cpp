/*
 * Builds the subsidy-list page from rend2.ful, shown either as a tree or as plain lines in a
 * read-only rich edit. Two radio buttons make one of the two views visible at a time. Loading
 * waits for the first show: showEvent runs TabTamShow, which fills both views once, checks the
 * tree view and sets PageInited. A double click on a deep tree node passes its text to the
 * navigator.
 */
#include "pages/reference/tamlist.h"

#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/itemviews.h"
#include "platform/richedit.h"
#include "platform/text.h"
#include "platform/treetext.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vm {

TamPage::TamPage(PageContext ctx, QWidget *parent, TamPageOptions options)
    : QWidget(parent), RendeletFa(new QRadioButton(QStringLiteral("Fa szerkezet"), this)),
      RendeletSzovegesen(new QRadioButton(QString::fromUtf8("Szöveges szerkezet"), this)),
      RendeletTree(new QTreeWidget(this)), RendLeiro(new RichEdit(this)), m_ctx(ctx), m_options(options)
{
    setObjectName(QStringLiteral("TamPage"));
    RendeletFa->setObjectName(QStringLiteral("RendeletFa"));
    RendeletSzovegesen->setObjectName(QStringLiteral("RendeletSzovegesen"));
    RendeletTree->setObjectName(QStringLiteral("RendeletTree"));
    RendLeiro->setObjectName(QStringLiteral("RendLeiro"));

    auto *group = new QButtonGroup(this);
    group->addButton(RendeletFa);
    group->addButton(RendeletSzovegesen);
    RendeletFa->setChecked(m_options.treeCheckedAtStart);
    RendeletTree->setHeaderHidden(true);
    RendeletTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RendeletTree->setExpandsOnDoubleClick(true);
    showCutTextToolTips(RendeletTree);   // the hints of the lines too wide for the view
    wrapLongItems(RendeletTree);         // a long decree line goes on over further lines
    RendLeiro->setReadOnly(true);
    RendLeiro->setLineWrapMode(QTextEdit::NoWrap);
    RendLeiro->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RendLeiro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text view starts hidden, so the tree holds the page until a radio click swaps them; each
    // has stretch 1 in the layout.
    RendLeiro->hide();

    auto *radios = new QHBoxLayout;
    radios->addWidget(RendeletFa);
    radios->addWidget(RendeletSzovegesen);
    radios->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(radios);
    layout->addWidget(RendeletTree, 1);
    layout->addWidget(RendLeiro, 1);

    on(RendeletFa, &QRadioButton::clicked, this, [this](bool) { RendeletFaClick(); });
    on(RendeletSzovegesen, &QRadioButton::clicked, this, [this](bool) { RendeletSzovegesenClick(); });
    on(RendeletTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *, int) { RendeletTreeDblClick(); });
}

void TamPage::showEvent(QShowEvent *event)
{
    // The base class is shown first, then the one-time load runs.
    QWidget::showEvent(event);
    guard([this] { TabTamShow(); });
}

void TamPage::TabTamShow()
{
    if (PageInited)
        return;
    const HourGlass busy;
    // The file is read twice, once as lines for the text view and once by treetext for the tree,
    // so both views show the same file.
    const std::vector<std::string> lines = files::loadLines("rend2.ful");
    treetext::loadFromFile(RendeletTree, "rend2.ful");
    {
        // The Filling object lives only while the lines are added and the caret is moved; its
        // scope ends before the views are switched.
        const RichEdit::Filling hidden(*RendLeiro);
        RendLeiro->clear();
        for (const std::string &line : lines)
            RendLeiro->addLine(line);
        // Moves the caret to the start, so the text view opens at the first line.
        RendLeiro->setCaret(0);
    }
    // setChecked does not emit clicked, so the views are switched here by hand to match the
    // checked tree radio.
    RendeletTree->show();
    RendLeiro->hide();
    RendeletFa->setChecked(true);
    // Set only after both views are filled, so if an earlier step throws, the next show loads
    // again.
    PageInited = true;
}

void TamPage::RendeletFaClick()
{
    // Both views are set from one radio state, so exactly one stays visible.
    RendeletTree->setVisible(RendeletFa->isChecked());
    RendLeiro->setVisible(!RendeletFa->isChecked());
}

void TamPage::RendeletSzovegesenClick()
{
    RendLeiro->setVisible(RendeletSzovegesen->isChecked());
    RendeletTree->setVisible(!RendeletSzovegesen->isChecked());
}

void TamPage::RendeletTreeDblClick()
{
    const QList<QTreeWidgetItem *> sel = RendeletTree->selectedItems();
    // The option is tested first, so with the window options no double click navigates. A node of
    // depth 0 or 1 names no drug.
    if (!m_options.dblClickDescribes || sel.isEmpty() || treetext::depth(sel.first()) < 2)
        return;
    // The whole line: its first word alone names every strength of a drug.
    m_ctx.nav.GoToLeirTabByName(sel.first()->text(0).trimmed(), this);
}

} // namespace vm
