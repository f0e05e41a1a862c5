/*
 * Defines the tables of section jumps and the widgets that use them. LeirJumps is the base table;
 * the other three are copies of it, built once in function-local statics, that change names,
 * captions or texts by position. JumpButtons turns any table into a wrapping row of ten buttons,
 * each searching its text in one RichEdit through SearchRtf. RpNotice is an event filter that
 * answers a right press in a description box with a message.
 */
#include "pages/drugs/leirasjump.h"

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/flowlayout.h"
#include "platform/richedit.h"
#include "platform/text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace vm {

void SearchRtf(const std::string &text, RichEdit &box) { box.findAndShowAtTop(text); }

const JumpTable &LeirJumps()
{
    // Built once on first call; the entry order is the button order, and the derived tables change
    // entries 0, 1, 5 and 6 by that position.
    static const JumpTable t = {{
        {"JumpAtc", "&Atc", "ATC:"},
        {"JumpHa", "&Hatóa.", "Hatóanyag:"},
        {"JumpJav", "&Javallatok", "Javallatok:"},
        {"JumpAdag", "A&dagolás", "Adagolás"},
        {"JumpBetegnek", "&Betegnek", "Beteg tudomására hozandó:"},
        {"JumpEll", "&Ellenjav.", "Ellenjavallatok:"},
        {"JumpMh", "&Mellékh.", "Mellékhatások:"},
        {"JumpOv", "Ó&vatosan", "Óvatosan együttadható:"},
        {"JumpTil", "&Tilos", "Együttadása kerülend"},
        {"JumpMer", "&Mérgezés", "Mérgezés esetén teend"},
    }};
    return t;
}

const JumpTable &HaJumps()
{
    static const JumpTable t = [] {
        // The object names in button order; only the names differ from LeirJumps.
        static const char *const names[10] = {"HaATc", "HaHa",  "HaJav", "HaAdag", "HaBet",
                                              "HaEll", "HaMh", "HaOv",  "HaTil",  "HaMer"};
        JumpTable ha = LeirJumps();
        for (std::size_t i = 0; i < ha.size(); ++i)
            ha[i].name = names[i];
        return ha;
    }();
    return t;
}

const JumpTable &GylistJumps()
{
    static const JumpTable t = [] {
        JumpTable jumps = LeirJumps();
        // A search for "ATC" without the colon also finds "ATC:".
        jumps[0].text = "ATC";
        return jumps;
    }();
    return t;
}

const JumpTable &GyKozosJumps()
{
    static const JumpTable t = [] {
        // Built from GylistJumps, so it keeps the colon-less ATC search as well.
        JumpTable jumps = GylistJumps();
        jumps[1].caption = "&Hatóanyag";
        jumps[5].caption = "&Ellenjavallat";
        jumps[6].caption = "&Mellékhatás";
        return jumps;
    }();
    return t;
}

namespace {

class RpNotice : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a right press shows the notice; the event is then passed on unchanged, not
        // consumed.
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            guard([] { showMessage(text::cp("Változás: Receptnyomtatás a -Részletes lista- menüpont alatt.")); });
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ShowRpNoticeOnRightClick(RichEdit *box)
{
    // Without its own context menu, a right press only gives the notice.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse presses reach a scroll area's viewport, so the filter watches the viewport; box is the
    // filter's parent and deletes it.
    box->viewport()->installEventFilter(new RpNotice(box));
}

JumpButtons::JumpButtons(const JumpTable &jumps, RichEdit *box, QWidget *parent) : QWidget(parent)
{
    // The row wraps on a narrow window.
    auto *row = new FlowLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        auto *b = new QPushButton(QString::fromUtf8(jumps[i].caption), this);
        b->setObjectName(QString::fromUtf8(jumps[i].name));
        b->setFocusPolicy(Qt::TabFocus);   // the focus belongs to the text after a jump
        row->addWidget(b);
        m_buttons[i] = b;
        // Converted to Windows-1250 once here and captured by value, so each click searches the
        // same bytes.
        const std::string searched = text::cp(jumps[i].text);
        on(b, &QPushButton::clicked, this, [box, searched](bool) { SearchRtf(searched, *box); });
    }
}

} // namespace vm
