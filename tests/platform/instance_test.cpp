// The per-user registry of top-level windows: this test program publishes
// its windows and asks about them from a second thread, as another program
// would (the answers come from this thread's event loop).
#include "platform/instance.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <poll.h>
#include <string>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs fn on another thread while this one answers requests.
template <class Fn>
auto fromAnotherProgram(Fn fn)
{
    decltype(fn()) result{};
    QThread *thread = QThread::create([&] { result = fn(); });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    delete thread;
    return result;
}

std::vector<vm::instance::Window> listWindows()
{
    return fromAnotherProgram([] {
        std::vector<vm::instance::Window> list;
        vm::instance::enumWindows([&](const vm::instance::Window *w) {
            list.push_back(*w);
            return true;
        });
        return list;
    });
}

const vm::instance::Window *find(const std::vector<vm::instance::Window> &list, const QString &caption)
{
    for (const auto &w : list) {
        if (w.caption == caption)
            return &w;
    }
    return nullptr;
}

// A Unix socket file at path: bound and then closed (nobody will ever
// answer: a dead program's socket), or bound and listening but never
// accepting (a program that hangs). Returns the descriptor of the latter.
int makeSocket(const std::string &path, bool listening)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    if (listening) {
        EXPECT_EQ(listen(fd, 4), 0);
        return fd;
    }
    close(fd);
    return -1;
}

bool exists(const std::string &path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

TEST(Instance, TheRegistryDirectoryIsPrivate)
{
    const std::string dir = vm::instance::registryDirectory();
    ASSERT_FALSE(dir.empty());
    struct stat st {};
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);

    // A directory others may write to is not used.
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    EXPECT_EQ(vm::instance::registryDirectory(), "");
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    EXPECT_EQ(vm::instance::registryDirectory(), dir);
}

TEST(Instance, ListsEveryTopLevelWindowShownOrHidden)
{
    QWidget shown, hidden;
    shown.setWindowTitle(QString::fromUtf8("Velmora - minta 2024/03 Lezárva:2024.03.01."));
    hidden.setWindowTitle("Hidden\tone\nwith breaks");
    shown.show();
    ASSERT_TRUE(vm::instance::publish());

    const auto list = listWindows();
    const auto *a = find(list, shown.windowTitle());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pid, getpid());
    EXPECT_NE(find(list, "Hidden one with breaks"), nullptr);

    QWidget longOne;
    longOne.setWindowTitle(QString(300, QChar(0x151)));   // ő
    EXPECT_NE(find(listWindows(), QString(vm::instance::kMaxCaption, QChar(0x151))), nullptr);
}

TEST(Instance, BringsAShownWindowToTheFront)
{
    QWidget target, other;
    target.setWindowTitle("target");
    other.setWindowTitle("other");
    target.show();
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(vm::instance::publish());

    const auto list = listWindows();
    const auto *t = find(list, "target");
    ASSERT_NE(t, nullptr);
    const vm::instance::Window w = *t;
    EXPECT_TRUE(fromAnotherProgram([&] { return vm::instance::bringToFront(w); }));
    QApplication::processEvents();
    EXPECT_TRUE(target.isActiveWindow());

    // A hidden window, or one that is gone, is not brought forward.
    target.hide();
    EXPECT_FALSE(fromAnotherProgram([&] { return vm::instance::bringToFront(w); }));
    vm::instance::Window gone = w;
    gone.id = 999999;
    EXPECT_FALSE(fromAnotherProgram([&] { return vm::instance::bringToFront(gone); }));
}

TEST(Instance, DeadSocketsGoAndSilentOnesAreSkipped)
{
    QWidget window;
    window.setWindowTitle("still listed");
    ASSERT_TRUE(vm::instance::publish());
    const std::string dir = vm::instance::registryDirectory();
    const std::string dead = dir + "/999999991", hung = dir + "/999999992", junk = dir + "/999999993";
    makeSocket(dead, false);
    const int hungFd = makeSocket(hung, true);
    { FILE *f = std::fopen(junk.c_str(), "w"); ASSERT_NE(f, nullptr); std::fputs("x", f); std::fclose(f); }

    const auto list = listWindows();
    EXPECT_NE(find(list, "still listed"), nullptr);
    EXPECT_FALSE(exists(dead));     // a killed program leaves nothing behind for long
    EXPECT_TRUE(exists(hung));      // a slow one is only skipped
    EXPECT_TRUE(exists(junk));      // not ours to remove
    for (const auto &w : list)
        EXPECT_LT(w.pid, 999999991LL);

    close(hungFd);
    unlink(hung.c_str());
    unlink(junk.c_str());
}

// Process ids come round again: a program that died under the pid this one
// now has left its socket behind, and this one's start takes it over.
TEST(Instance, ADeadProgramsSocketUnderOurPidIsTakenOverAtTheStart)
{
    const std::string ours = vm::instance::registryDirectory() + "/" + std::to_string(getpid());
    if (exists(ours))
        GTEST_SKIP() << "an earlier test of this process has published already";
    makeSocket(ours, false);
    QWidget window;
    window.setWindowTitle("taken over");
    ASSERT_TRUE(vm::instance::publish());
    EXPECT_NE(find(listWindows(), "taken over"), nullptr);
}

// Only the user's own programs are answered: a peer that runs as another
// user is hung up on before it can ask anything.
TEST(Instance, APeerOfAnotherUserIsRefused)
{
    if (getuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    QWidget window;
    window.setWindowTitle("mine");
    ASSERT_TRUE(vm::instance::publish());
    const std::string path = vm::instance::registryDirectory() + "/" + std::to_string(getpid());

    // The bytes of the reply to "LIST" that a process running as uid gets
    // (its file access stays root's, so that the private folder lets it in).
    const auto replyBytes = [&path](uid_t uid) {
        int result[2];
        EXPECT_EQ(::pipe(result), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // setfsuid answers with the old value: the second call tells
            // whether the first took.
            if (uid != 0 && (::seteuid(uid) != 0 || (::setfsuid(0), ::setfsuid(0)) != 0))
                ::_exit(2);
            long total = 0;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
            if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
                && ::write(fd, "LIST\n", 5) == 5) {
                char buf[512];
                pollfd p{fd, POLLIN, 0};
                while (::poll(&p, 1, 3000) > 0) {
                    const ssize_t n = ::read(fd, buf, sizeof buf);
                    if (n <= 0)
                        break;
                    total += n;
                }
            }
            (void)!::write(result[1], &total, sizeof total);
            ::_exit(0);
        }
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            QCoreApplication::processEvents();   // this program answers
            ::usleep(1000);
        }
        long total = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(::read(result[0], &total, sizeof total), ssize_t(sizeof total));
        ::close(result[0]);
        ::close(result[1]);
        return total;
    };
    EXPECT_GT(replyBytes(0), 0);       // the same user gets the list
    EXPECT_EQ(replyBytes(65534), 0);   // another user gets nothing
}

} // namespace
