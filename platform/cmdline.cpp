/*
 * Joins the arguments after the program name into one string, separated by single blanks.
 */
#include "platform/cmdline.h"

namespace vm {

std::string CommandLineOf(int argc, char **argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

} // namespace vm
