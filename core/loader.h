#pragma once
// The start-up loader of the global tables, and ReadAtcName.

#include "core/globaldata.h"

#include <string>
#include <vector>

namespace vm::files {
class TextFile;
}

namespace vm {

// Loads g from the data files of the current directory, which becomes
// g.DataPath: NICHE.DAT (when withNiche), MSG.DAT, VM.INI's
// NapiKezTeljesArbol, inf.dat, KOD.DAT, xd.dat, x.dat, nevrend.dat, in that
// order. A missing or damaged file is named in a message box; from inf.dat
// on it stops the load, and the tables not reached stay empty (counts
// keep the values reached). A NICHE.DAT fault returns LoadStop::NicheError,
// on which the program ends with exit code 1. Shows the hourglass meanwhile.
LoadStop LoadGlobalData(GlobalData &g, bool withNiche = true);
// The same load without the hourglass and without a message box: the
// messages LoadGlobalData would show are put in messages, in order. It
// touches nothing of the GUI, so it may run beside the main thread (into
// a GlobalData of its own).
LoadStop LoadGlobalTables(GlobalData &g, bool withNiche, std::vector<std::string> &messages);
// Shows the messages of LoadGlobalTables as LoadGlobalData does.
void ShowLoadMessages(const std::vector<std::string> &messages);

// The name of the ATC node that best fits code (an internal ATC code): the
// node of its first 6 characters when the table has one, else the first
// node of its first 4. names is atcnrend.dat (128-byte records). Without a
// fitting node (or a readable record) out is the code itself and the result
// false.
bool ReadAtcName(const GlobalData &g, files::TextFile &names, const std::string &code, std::string &out);
bool ReadAtcName(files::TextFile &names, const std::string &code, std::string &out);

} // namespace vm
