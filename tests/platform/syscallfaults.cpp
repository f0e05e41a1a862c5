/*
 * Replaces write, fsync, rename and flock for the whole test program with versions that go
 * straight to the system call unless a Fault or a Flushes has armed the one shared State. While a
 * Fault lives, its call on a file whose path begins with its prefix returns -1 with its errno.
 * While a Flushes lives, every fsync records the inode flushed and the inode its watched path had
 * then. Both write State under its mutex, and each destructor leaves armed set while the other
 * kind is still in place.
 */
#include "syscallfaults.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vmtest::syscalls {

namespace {

struct State {
    // Read without the mutex, so an unarmed call takes no lock and makes no /proc lookup.
    std::atomic<bool> armed{false};
    std::mutex mutex;
    Call call{};
    int errnum = 0;
    std::string prefix;
    std::string watched;
    std::vector<Flush> flushes;
};

State &state()
{
    static State s;
    return s;
}

std::string pathOf(int fd)
{
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink adds no NUL, so the length n bounds the string; a failed lookup gives an empty
    // path, which matches no non-empty prefix.
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

// The fault armed for call on path, or 0.
int faultFor(Call call, const std::string &path)
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    // A plain string prefix: "/a/b" matches both "/a/b/c" and "/a/bc". An empty prefix means no
    // Fault, even while a Flushes keeps armed true.
    return s.call == call && !s.prefix.empty() && path.compare(0, s.prefix.size(), s.prefix) == 0 ? s.errnum : 0;
}

int faultFor(Call call, int fd)
{
    return state().armed ? faultFor(call, pathOf(fd)) : 0;
}

int fail(int errnum)
{
    errno = errnum;
    return -1;
}

} // namespace

Fault::Fault(Call call, int errnum, const std::string &prefix)
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    s.call = call;
    s.errnum = errnum;
    s.prefix = prefix;
    s.armed = true;
}

Fault::~Fault()
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    s.prefix.clear();
    s.armed = !s.watched.empty();
}

Flushes::Flushes(const std::string &watched)
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    s.watched = watched;
    s.flushes.clear();
    s.armed = true;
}

Flushes::~Flushes()
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    s.watched.clear();
    s.armed = !s.prefix.empty();
}

std::vector<Flush> Flushes::seen() const
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    return s.flushes;
}

} // namespace vmtest::syscalls

using vmtest::syscalls::Call;

extern "C" {

ssize_t write(int fd, const void *buf, size_t n)
{
    if (const int errnum = vmtest::syscalls::faultFor(Call::Write, fd))
        return vmtest::syscalls::fail(errnum);
    // Calls SYS_write directly, since ::write would reach this same function again.
    return ::syscall(SYS_write, fd, buf, n);
}

int fsync(int fd)
{
    using namespace vmtest::syscalls;
    // The fault is checked first, so a failed fsync is never recorded as a flush.
    if (state().armed) {
        if (const int errnum = faultFor(Call::Fsync, fd))
            return fail(errnum);
        State &s = state();
        const std::lock_guard lock(s.mutex);
        struct stat flushed, watched;
        // watchedWas is 0 when the watched path does not exist at that moment.
        if (!s.watched.empty() && ::fstat(fd, &flushed) == 0)
            s.flushes.push_back({flushed.st_ino, ::stat(s.watched.c_str(), &watched) == 0 ? watched.st_ino : 0});
    }
    return int(::syscall(SYS_fsync, fd));
}

int rename(const char *from, const char *to)
{
    // The prefix is matched against the new name, to, not against from.
    if (vmtest::syscalls::state().armed)
        if (const int errnum = vmtest::syscalls::faultFor(Call::Rename, std::string(to)))
            return vmtest::syscalls::fail(errnum);
    // renameat with AT_FDCWD on both sides does what rename does without calling this function
    // again.
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int flock(int fd, int operation)
{
    if (const int errnum = vmtest::syscalls::faultFor(Call::Flock, fd))
        return vmtest::syscalls::fail(errnum);
    return int(::syscall(SYS_flock, fd, operation));
}

} // extern "C"
