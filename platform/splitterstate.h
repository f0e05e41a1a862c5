#pragma once
// Splitter positions kept in the settings store, so that a page opens the
// way the user left it.

#include <string>

class QSplitter;

namespace vm {

// Restores the sizes of splitter stored under name (when there are any
// that fit its panes) and stores them again whenever the user moves it.
// A settings store that cannot be read or written leaves the splitter as
// the layout made it: positions are a convenience, never an error.
void KeepSplitterSizes(QSplitter *splitter, const std::string &name);

} // namespace vm
