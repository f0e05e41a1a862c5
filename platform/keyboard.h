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

namespace vm {

// Installs the rules on the application (once; later calls do nothing).
void InstallKeyboardRules();

} // namespace vm
