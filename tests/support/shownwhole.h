#pragma once
// What a doctor reads of a control on a 1024 x 768 screen: the texts that
// are not shown whole, so a test can expect none. A caption drawn on two
// lines is whole; one drawn with "…" is not. Used by the layout tests of
// both programs.

#include "platform/elide.h"
#include "platform/itemviews.h"
#include "platform/pagecontrol.h"
#include "platform/tablistbox.h"
#include "platform/treetext.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

namespace vmtest {

// A shown caption read as one line: its line breaks (and a syllable's
// hyphen before one) are no part of the text.
inline QString joinedLines(QString shown)
{
    return shown.replace(QStringLiteral("-\n"), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The words of text that carry figures: a strength, a pack size.
inline QStringList figuresOf(const QString &text)
{
    QStringList out;
    for (const QString &word : text.split(QLatin1Char(' ')))
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
            out << word;
    return out;
}

// Whether the whole text of edit is in its view: the field is wide enough.
inline bool lineEditShowsWhole(const QLineEdit *edit)
{
    const QMargins tm = edit->textMargins();
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int room = edit->contentsRect().width() - tm.left() - tm.right() - 2 * frame - 2 * 2 - 1;
    return edit->fontMetrics().horizontalAdvance(edit->displayText()) <= room;
}

// The buttons among buttons (captions from the data) whose caption is drawn cut.
inline QStringList cutButtons(std::initializer_list<QPushButton *> buttons)
{
    QStringList out;
    for (QPushButton *button : buttons) {
        const auto *b = qobject_cast<vm::ElidingButton *>(button);
        if (!b)
            out << button->text() + QStringLiteral(" (not an eliding button)");
        else if (joinedLines(b->shownText()) != b->text())
            out << b->text() + QStringLiteral(" as ") + b->shownText();
    }
    return out;
}

// The tabs of every page control on screen in window whose caption is drawn cut.
inline QStringList cutTabs(const QWidget *window)
{
    QStringList out;
    for (const vm::PageControl *pages : window->findChildren<vm::PageControl *>())
        for (int i = 0; pages->isVisible() && i < pages->count(); ++i)
            if (joinedLines(pages->shownTabText(i)) != pages->tabText(i))
                out << pages->tabText(i) + QStringLiteral(" as ") + pages->shownTabText(i);
    return out;
}

// The header captions of the visible columns of table drawn cut.
inline QStringList cutHeaderCaptions(const QTableView *table)
{
    QStringList out;
    const auto *header = qobject_cast<const vm::WrappingHeader *>(table->horizontalHeader());
    if (!header)
        return {QStringLiteral("(not a wrapping header)")};
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        const QString caption = table->model()->headerData(c, Qt::Horizontal).toString();
        if (joinedLines(header->shownCaption(c)) != caption)
            out << caption + QStringLiteral(" as ") + header->shownCaption(c);
    }
    return out;
}

// The nodes of tree (every branch opened) whose text is drawn cut.
inline QStringList cutNodes(QTreeWidget *tree)
{
    tree->expandAll();
    QApplication::processEvents();
    QApplication::processEvents();   // the rows follow the width once laid out
    QStringList out;
    for (QTreeWidgetItem *node : vm::treetext::nodes(tree)) {
        const QModelIndex ix = tree->indexFromItem(node);
        if (vm::shownItemText(tree, ix) != node->text(0))
            out << node->text(0);
    }
    return out;
}

// The lines of box drawn cut.
inline QStringList cutLines(const vm::TabListBox *box)
{
    QStringList out;
    for (int r = 0; r < box->count(); ++r)
        if (box->lineCut(r))
            out << box->item(r)->text() + QStringLiteral(" as ") + box->shownParts(r).join(QLatin1Char('|'));
    return out;
}

} // namespace vmtest
