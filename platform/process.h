#pragma once
// Starting other programs and opening files with their usual program.

#include <string>
#include <vector>

namespace vm::process {

// Starts program (a full path, never looked up through PATH) detached,
// without waiting. False when it could not be started.
bool startDetached(const std::string &program, const std::vector<std::string> &args = {});

// In dir, finds the file named name without regard to case; returns its full
// path when it exists and is an executable regular file, else "".
std::string findExecutable(const std::string &dir, const std::string &name);

// Opens a file or URL with the desktop's program for it (ShellExecute "open").
bool shellOpen(const std::string &pathOrUrl);

} // namespace vm::process
