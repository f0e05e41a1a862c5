#pragma once
// Stand-ins for four C library calls of the files layer, in this test
// program only: each goes straight to the system call unless a test has
// armed a fault for it, so that the error paths behind them (a full disk, a
// failed flush or rename, a lock refused) can be fed. Flushes can be
// watched too.

#include <string>
#include <sys/types.h>
#include <vector>

namespace vmtest::syscalls {

enum class Call { Write, Fsync, Rename, Flock };

// From now on call fails with errnum for every file whose path begins with
// prefix (the new name of a rename); until the Fault goes.
class Fault {
public:
    Fault(Call call, int errnum, const std::string &prefix);
    ~Fault();
    Fault(const Fault &) = delete;
    Fault &operator=(const Fault &) = delete;
};

// Every fsync while a Flushes lives: the file flushed, and the file that
// watched (a path) was at that moment.
struct Flush {
    ino_t flushed;
    ino_t watchedWas;   // 0 when there was none
};
class Flushes {
public:
    explicit Flushes(const std::string &watched);
    ~Flushes();
    Flushes(const Flushes &) = delete;
    Flushes &operator=(const Flushes &) = delete;
    std::vector<Flush> seen() const;
};

} // namespace vmtest::syscalls
