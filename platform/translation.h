#pragma once
// Qt's own windows (the print preview and print dialog, the standard
// buttons of message boxes: "Igen", "Nem", "Mégse") speak Hungarian, as all
// of the program does, whatever the system's locale is.

namespace vm {

// Loads Qt's Hungarian translation (qtbase_hu.qm, from Qt's translations
// directory) into the application; false when it is not installed, and
// Qt's texts stay English. Call once, after the application object is made.
bool installQtTranslation();

} // namespace vm
