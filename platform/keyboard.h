#pragma once
// The keyboard rules the original platform kept for every control of both
// programs, where Qt's own differ:
// - an Alt chord that no caption or menu took types nothing (Windows beeps
//   and drops it); characters of the AltGr level still type, whether the
//   window system reports AltGr as the group switch or as Ctrl+Alt;
// - Return presses the push button that has the focus, as Space does
//   (Qt leaves it to dialogs' buttons). A dialog whose focus is on no button
//   presses its default button, as Qt already does;
// - a menu bar that has the keyboard (Alt pressed alone) runs an item
//   without a menu at its letter (Qt only highlights it), and gives the
//   keyboard back.
// One filter on the application object holds them, so no field needs its own.

#include <functional>

class QKeyEvent;
class QWidget;

namespace vm {

// Installs the rules on the application (once; later calls do nothing).
void InstallKeyboardRules();

// The keyboard's right click: the menu key, or Shift+F10 where a keyboard
// has no menu key (as on Windows).
bool isMenuKey(const QKeyEvent &key);

// Runs fn, through guard(), when the menu key is pressed in target: what a
// right click does there, for a user without the mouse. The key goes no
// further.
void onMenuKey(QWidget *target, std::function<void()> fn);

} // namespace vm
