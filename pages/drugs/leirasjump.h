#pragma once
// The jumps inside a description or the help text: SearchRtf, and the row
// of ten buttons that jump to the sections of a description; and the notice
// that the multi-window program's description boxes give on a right click.

#include <QWidget>
#include <array>
#include <string>

class QPushButton;

namespace vm {

class RichEdit;

// Finds text (Windows-1250) in box, matching case, from the start; the line
// where it stands comes to the top of the view and box gets the focus. A
// text that is not there changes nothing.
void SearchRtf(const std::string &text, RichEdit &box);

// One jump button: its object name, caption and the text it searches.
struct Jump {
    const char *name;
    const char *caption;   // UTF-8, with the '&' of its shortcut
    const char *text;      // UTF-8
};
using JumpTable = std::array<Jump, 10>;

// The buttons of the description page (acting on Leiras1) and of the
// active-ingredient page (acting on GyLeiro): same captions and texts.
const JumpTable &LeirJumps();
const JumpTable &HaJumps();
// The multi-window program's drug-list and description windows: "&Atc"
// finds "ATC" with or without a colon after it. The description window's
// buttons spell out three captions ("&Hatóanyag", "&Ellenjavallat",
// "&Mellékhatás").
const JumpTable &GylistJumps();
const JumpTable &GyKozosJumps();

// A right mouse button pressed in box tells that prescriptions are written
// from the detailed list; box gets no context menu of its own.
void ShowRpNoticeOnRightClick(RichEdit *box);

class JumpButtons : public QWidget {
    Q_OBJECT
public:
    JumpButtons(const JumpTable &jumps, RichEdit *box, QWidget *parent = nullptr);

    QPushButton *button(int i) const { return m_buttons.at(static_cast<std::size_t>(i)); }

private:
    std::array<QPushButton *, 10> m_buttons{};
};

} // namespace vm
