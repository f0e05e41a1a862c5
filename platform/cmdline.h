#pragma once
// The program's command line, as the entry of a Windows program receives it.

#include <string>

namespace vm {

// The command line without the program name: the arguments joined by
// blanks, as the program receives it before Qt takes its own options.
std::string CommandLineOf(int argc, char **argv);

} // namespace vm
