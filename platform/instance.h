#pragma once
// The top-level windows of this user's other running programs, for a
// program that must run only once per desktop.
//
// A program that calls publish() answers on a local socket of its own in a
// per-user directory ($XDG_RUNTIME_DIR/velmora, else /tmp/velmora-<uid>;
// mode 0700, owned by the user, or not used at all). Asked, it lists the
// captions of all its top-level windows, shown or hidden, and brings one of
// them to the front. Both ends check that the peer runs as the same user.
// A socket whose program died is found dead on the next enumeration and
// removed; a program that does not answer in time is skipped.

#include <QString>
#include <functional>
#include <string>

namespace vm::instance {

struct Window {
    long long pid = 0;   // the program that owns it
    quint64 id = 0;      // the window within that program
    QString caption;     // at most kMaxCaption characters
};

inline constexpr int kMaxCaption = 249;

// Calls proc for each window of every program that published, one program
// after another (in the order of their process ids), until proc returns
// false. Dead sockets are removed on the way. (A program that asks before
// it publishes, as a starting one does, never meets its own windows.)
void enumWindows(const std::function<bool(const Window *)> &proc);

// Asks the window's program to bring it to the front (restored when
// minimised, raised, activated). False when the program did not confirm.
bool bringToFront(const Window &w);

// Makes this program's top-level windows known to the others until it
// ends. False when the registry directory is not usable or the socket
// cannot be opened (the program then simply is not found by others).
bool publish();

// The registry directory; created when missing. "" when it cannot be made
// safe (wrong owner or mode, not a directory).
std::string registryDirectory();

} // namespace vm::instance
