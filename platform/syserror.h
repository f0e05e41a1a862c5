#pragma once
// Why a system call failed, in the user's language: the C library's texts
// (strerror) are English, and no English sentence may reach a message box.

#include <string>

namespace vm {

// The reason an errno value stands for, as Windows-1250 bytes and in lower
// case, to follow a colon ("... nem olvasható: nincs hozzá jogosultság").
// A value without a text of its own is named by its number.
std::string systemErrorText(int err);

} // namespace vm
