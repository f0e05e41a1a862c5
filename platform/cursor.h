#pragma once
// The screen cursor as a value that can be saved and restored, as in
//   Cursor old = screenCursor(); setScreenCursor(Cursor::HourGlass); ...
//   setScreenCursor(old);
// With a GUI the hourglass shows as Qt's override cursor.

namespace vm {

enum class Cursor { Default, HourGlass };

Cursor screenCursor();
void setScreenCursor(Cursor c);

// Shows the hourglass for its lifetime and restores the previous cursor.
class HourGlass {
public:
    HourGlass() : m_old(screenCursor()) { setScreenCursor(Cursor::HourGlass); }
    ~HourGlass() { setScreenCursor(m_old); }
    HourGlass(const HourGlass &) = delete;
    HourGlass &operator=(const HourGlass &) = delete;

private:
    Cursor m_old;
};

} // namespace vm
