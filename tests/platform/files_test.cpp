#include "platform/files.h"

#include "platform/testutil.h"
#include "platform/syserror.h"
#include "platform/text.h"
#include "support/english.h"
#include "syscallfaults.h"

#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace files = vm::files;

namespace {

class FilesTest : public vmtest::TempDirTest {
protected:
    std::string put(const std::string &name, const std::string &bytes)
    {
        const std::string p = dir + "/" + name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

} // namespace

TEST_F(FilesTest, ResolveIgnoresCaseAndAcceptsBackslash)
{
    QDir(QString::fromStdString(dir)).mkpath("Sub/Deeper");
    put("Sub/Deeper/GY.FUL", "x");
    EXPECT_EQ(files::resolve(dir + "\\sub\\DEEPER\\gy.ful"), dir + "/Sub/Deeper/GY.FUL");
    EXPECT_EQ(files::resolve(dir + "/Sub/Deeper/GY.FUL"), dir + "/Sub/Deeper/GY.FUL");
    EXPECT_TRUE(files::exists(dir + "\\SUB\\deeper\\Gy.Ful"));
    // Missing tail: the existing part is matched, the rest kept as written.
    EXPECT_EQ(files::resolve(dir + "\\sub\\New\\file.txt"), dir + "/Sub/New/file.txt");
    EXPECT_FALSE(files::exists(dir + "/sub/nothing"));
    // Several spellings: the exact one wins, else the first in name order.
    put("b.txt", "1");
    put("B.TXT", "2");
    EXPECT_EQ(files::resolve(dir + "/b.txt"), dir + "/b.txt");
    EXPECT_EQ(files::resolve(dir + "/B.txt"), dir + "/B.TXT");
}

TEST_F(FilesTest, GetsBehavesLikeFgetsAndDropsCrBeforeLf)
{
    const std::string p = put("t.txt", "ab\r\ncdefgh\r\nx\ry\n\r\nlast");
    files::TextFile f(p);
    ASSERT_TRUE(f.isOpen());
    std::string line;
    struct Step { int buf; const char *want; long offsetAfter; };
    const Step steps[] = {
        {255, "ab\n", 4},
        {5, "cdef", 8},     // at most bufSize - 1 characters
        {5, "gh\n", 12},    // the CR LF pair counts as one LF
        {255, "x\ry\n", 16},// a lone CR stays
        {2, "\n", 18},      // a CR LF line read with room for one character
        {255, "last", 22},
    };
    for (const Step &s : steps) {
        ASSERT_TRUE(f.gets(line, s.buf)) << s.want;
        EXPECT_EQ(line, s.want);
        EXPECT_EQ(f.tell(), s.offsetAfter) << s.want;
    }
    EXPECT_TRUE(f.eof());
    EXPECT_FALSE(f.gets(line, 255));
}

TEST_F(FilesTest, GetsJoinsCrLfSplitByTheBuffer)
{
    const std::string p = put("t.txt", "abc\r\nd");
    files::TextFile f(p);
    std::string line;
    ASSERT_TRUE(f.gets(line, 5));   // "abc\r" fits, then LF follows
    EXPECT_EQ(line, "abc\n");
    ASSERT_TRUE(f.gets(line, 5));
    EXPECT_EQ(line, "d");
}

TEST_F(FilesTest, ReadLineSeekAndGetc)
{
    const std::string p = put("t.txt", "first line\r\nsecond\n\nthird");
    files::TextFile f(p);
    std::string line;
    ASSERT_TRUE(f.readLine(line, 5));
    EXPECT_EQ(line, "first");   // cut after reading the whole line
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, "second");
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, "third");
    EXPECT_FALSE(f.readLine(line));
    ASSERT_TRUE(f.seek(12));
    EXPECT_EQ(f.getc(), 's');
    files::TextFile moved = std::move(f);
    EXPECT_FALSE(f.isOpen());
    ASSERT_TRUE(moved.readLine(line));
    EXPECT_EQ(line, "econd");
    EXPECT_FALSE(files::TextFile(dir + "/missing").isOpen());
}

TEST_F(FilesTest, ReplaceFileIsAtomicAndKeepsMode)
{
    const std::string p = put("data.ini", "old\r\n");
    ::chmod(p.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(files::replaceFile(dir + "\\DATA.INI", "new\r\n\xF5", &error)) << error;
    EXPECT_EQ(files::readAll(p), "new\r\n\xF5");
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary file stays behind.
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"data.ini"});
    // A reader that opened the old file goes on reading the old bytes: the
    // new file takes the name, the old one is never written in place.
    std::ifstream reader(p, std::ios::binary);
    ASSERT_TRUE(files::replaceFile(p, "newer"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "new\r\n\xF5");
    EXPECT_EQ(files::readAll(p), "newer");
    // A new file is created; a directory that does not exist is an error.
    ASSERT_TRUE(files::replaceFile(dir + "/fresh.txt", ""));
    EXPECT_EQ(files::readAll(dir + "/fresh.txt"), "");
    EXPECT_FALSE(files::replaceFile(dir + "/no/such/dir.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

// The patient file belongs to the practice system: a save keeps its owner
// (where we may set it: as root) and its group (where we are a member),
// with its mode, so that the practice system keeps its access.
TEST_F(FilesTest, AReplacedFileKeepsItsOwnerGroupAndMode)
{
    const std::string p = put("beteg.ini", "old");
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        owner = 1;   // daemon on Debian; any other user will do
        group = 1;
    } else {
        gid_t groups[64];
        const int n = ::getgroups(64, groups);
        for (int i = 0; i < n; ++i)
            if (groups[i] != group) {
                group = groups[i];
                break;
            }
        if (group == ::getegid())
            GTEST_SKIP() << "no second group to give the file";
    }
    ASSERT_EQ(::chown(p.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    ASSERT_TRUE(files::replaceFile(p, "new"));
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(files::readAll(p), "new");
}

TEST_F(FilesTest, ReplaceThroughSymlinkReplacesTheTarget)
{
    const std::string p = put("real.txt", "a");
    ASSERT_EQ(::symlink(p.c_str(), (dir + "/link.txt").c_str()), 0);
    ASSERT_TRUE(files::replaceFile(dir + "/link.txt", "b"));
    EXPECT_EQ(files::readAll(p), "b");
    struct stat st;
    ASSERT_EQ(::lstat((dir + "/link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(FilesTest, AppendAndLastWriteTime)
{
    const std::string p = dir + "/list.txt";
    EXPECT_FALSE(files::lastWriteTime(p));
    ASSERT_TRUE(files::appendToFile(p, "a;b\r\n"));
    ASSERT_TRUE(files::appendToFile(dir + "/LIST.TXT", "c;d\r\n"));
    EXPECT_EQ(files::readAll(p), "a;b\r\nc;d\r\n");
    EXPECT_FALSE(files::appendToFile(dir + "/no/such/file", "x"));
    const auto t = files::lastWriteTime(p);
    ASSERT_TRUE(t);
    EXPECT_NEAR(double(*t), double(std::time(nullptr)), 60.0);
    EXPECT_FALSE(files::readAll(dir + "/missing"));
}

// The read-only mode of a file (the Windows read-only attribute) or of its
// folder stops every write and delete, root's included.
TEST_F(FilesTest, ReadOnlyFilesAndFoldersAreNotChanged)
{
    enum Op { Replace, Append, Remove };
    struct Case {
        const char *what;
        mode_t fileMode, folderMode;
        Op op;
        bool ok;
    };
    const Case cases[] = {
        {"replace a read-only file", 0444, 0755, Replace, false},
        {"append to a read-only file", 0444, 0755, Append, false},
        {"remove a read-only file", 0444, 0755, Remove, false},
        {"replace in a read-only folder", 0644, 0555, Replace, false},
        {"remove from a read-only folder", 0644, 0555, Remove, false},
        {"append in a read-only folder: the file itself may grow", 0644, 0555, Append, true},
        {"a file others may not write is still ours", 0644, 0755, Replace, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string folder = dir + "/f" + std::to_string(n++);
        QDir().mkpath(QString::fromStdString(folder));
        const std::string p = folder + "/list.txt";
        std::ofstream(p, std::ios::binary) << "old\r\n";
        ::chmod(p.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        std::string error;
        bool ok = false;
        errno = 0;
        switch (c.op) {
        case Replace: ok = files::replaceFile(p, "new", &error); break;
        case Append: ok = files::appendToFile(p, "new", &error); break;
        case Remove: ok = files::removeFile(p, &error); break;
        }
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(files::checkWritable(p), c.fileMode & 0200 && c.folderMode & 0200) << c.what;
        if (!c.ok) {
            EXPECT_NE(error.find(vm::text::cp("írásvédett")), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(errno, EACCES) << c.what;   // as a permission refusal reads
            EXPECT_EQ(files::readAll(p), "old\r\n") << c.what;
            struct stat st;
            ASSERT_EQ(::stat(p.c_str(), &st), 0) << c.what;
            EXPECT_EQ(st.st_mode & 0777, c.fileMode) << c.what;
        }
        ::chmod(folder.c_str(), 0755);
    }
    // A new file needs a folder that lets it in.
    const std::string closed = dir + "/closed";
    QDir().mkpath(QString::fromStdString(closed));
    ::chmod(closed.c_str(), 0555);
    EXPECT_FALSE(files::appendToFile(closed + "/new.txt", "x"));
    EXPECT_FALSE(files::replaceFile(closed + "/new.txt", "x"));
    EXPECT_FALSE(files::exists(closed + "/new.txt"));
    ::chmod(closed.c_str(), 0755);
}

// A pipe or a device in a file's place would hold an ordinary open or read
// for ever (a pipe without a writer) or without end (/dev/zero).
TEST_F(FilesTest, OnlyRegularFilesAreReadOrAppendedToAndNothingWaits)
{
    const std::string fifo = dir + "/pipe.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string ten = put("ten.txt", "0123456789");
    struct Case {
        std::string path;
        std::size_t max;
        bool read;
        files::ReadFailure why;   // when not read
        bool opens;               // as a text file
    };
    const Case cases[] = {
        {fifo, SIZE_MAX, false, files::ReadFailure::NotRegular, false},
        {"/dev/zero", SIZE_MAX, false, files::ReadFailure::NotRegular, false},
        {dir, SIZE_MAX, false, files::ReadFailure::NotRegular, false},
        {dir + "/missing.ini", SIZE_MAX, false, files::ReadFailure::Missing, false},
        {ten, 9, false, files::ReadFailure::TooLarge, true},
        {ten, 10, true, files::ReadFailure::Missing, true},
    };
    for (const Case &c : cases) {
        files::ReadFailure why = files::ReadFailure::Missing;
        const auto bytes = files::readAll(c.path, c.max, &why);
        EXPECT_EQ(bytes.has_value(), c.read) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        files::TextFile text;
        EXPECT_EQ(text.open(c.path), c.opens) << c.path;
    }
    EXPECT_EQ(files::readAll(ten, 10), "0123456789");
    std::string error;
    EXPECT_FALSE(files::appendToFile(fifo, "x", &error));
    EXPECT_FALSE(error.empty());
}

// A program killed while it saves leaves its temporary file (a copy of the
// data) beside the file. The next write of that file removes such
// temporaries: those whose writer is dead, and only that file's.
TEST_F(FilesTest, StaleTemporariesOfAReplacedFileAreRemovedByItsNextWrite)
{
    const std::string p = put("beteg.ini", "old");
    const std::string stale = put(".beteg.ini.Ab12Cd", "a dead writer's copy");
    const std::vector<std::string> others = {
        put(".beteg.ini.Ab12C", "not our pattern"), put(".beteg.ini.Ab12Cde", "not our pattern"),
        put(".other.ini.Ab12Cd", "another file's"), put("beteg.ini.Ab12Cd", "not hidden"),
        put(".beteg.ini.Ab-2Cd", "not mkstemp's letters")};

    // A live writer of the same file: another process holds the lock on
    // its temporary until it renames it.
    const std::string live = put(".beteg.ini.Xy34Zw", "a live writer's copy");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(live.c_str(), O_RDWR);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    ASSERT_TRUE(files::replaceFile(p, "new"));
    EXPECT_EQ(files::readAll(p), "new");
    EXPECT_FALSE(files::exists(stale));
    EXPECT_TRUE(files::exists(live));
    for (const std::string &other : others)
        EXPECT_TRUE(files::exists(other)) << other;

    // Killed while it writes: its temporary goes with the next write.
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ASSERT_TRUE(files::replaceFile(p, "newer"));
    EXPECT_FALSE(files::exists(live));
    for (const std::string &other : others)
        EXPECT_TRUE(files::exists(other)) << other;
    ::close(ready[0]);
    ::close(ready[1]);
}

// A folder's clean-up takes the dead temporaries of every file in it, but
// never a live writer's, and never a file the caller keeps: a recipe may be
// called ".a.b12cde", which looks just like a temporary of "a".
TEST_F(FilesTest, AFolderCleanUpTakesEveryDeadTemporaryButNoKeptFile)
{
    const std::vector<std::string> dead = {put(".a.Ab12Cd", "x"), put(".MagiList.txt.Zz99zz", "x"),
                                           put(".Kenőcs B.q1w2e3", "x")};
    const std::string recipe = put(".a.b12cde", "a recipe");
    const std::vector<std::string> others = {put("a", "a recipe"), put(".a.b12cd", "too short"),
                                             put(".a.b12-de", "not mkstemp's letters")};
    const std::string live = put(".b.Xy34Zw", "a live writer's copy");
    const int held = ::open(live.c_str(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const files::KeepNames keep = [](std::string_view name) { return name == ".a.b12cde"; };

    // A write of "a" takes only that file's dead temporaries.
    ASSERT_TRUE(files::replaceFile(dir + "/a", "new", nullptr, keep));
    EXPECT_FALSE(files::exists(dead[0]));
    EXPECT_TRUE(files::exists(dead[1]) && files::exists(dead[2]));
    EXPECT_EQ(files::readAll(recipe), "a recipe");

    files::removeStaleTemporaries(dir, keep);
    for (const std::string &p : dead)
        EXPECT_FALSE(files::exists(p)) << p;
    EXPECT_EQ(files::readAll(recipe), "a recipe");
    EXPECT_TRUE(files::exists(live));
    for (const std::string &p : others)
        EXPECT_TRUE(files::exists(p)) << p;
    ::close(held);
}

// Both programs append to the public-care list: an append waits for the
// lock another writer holds, so records never interleave.
TEST_F(FilesTest, AnAppendWaitsForTheLockOfAnotherWriter)
{
    const std::string p = put("kgy.txt", "first;\r\n");
    const int held = ::open(p.c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::atomic<bool> done = false;
    std::thread appender([&] {
        EXPECT_TRUE(files::appendToFile(p, "second;\r\n"));
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(done);
    EXPECT_EQ(files::readAll(p), "first;\r\n");
    // The other writer finishes its record, then lets go.
    ASSERT_EQ(::write(held, "other;\r\n", 8), 8);
    ::flock(held, LOCK_UN);
    appender.join();
    ::close(held);
    EXPECT_EQ(files::readAll(p), "first;\r\nother;\r\nsecond;\r\n");
}

// Two programs save one file at once, each replacing it again and again:
// each writer's clean-up of dead temporaries must never take the other's
// live one, so that no save fails.
TEST_F(FilesTest, TwoWritersReplacingOneFileNeverFail)
{
    constexpr int kPerWriter = 5000;
    // On a memory file system, where a flush to disk costs nothing, the
    // writes are many and close together.
    QTemporaryDir shm(QStringLiteral("/dev/shm/vm-files-XXXXXX"));
    const std::string folder = shm.isValid() ? shm.path().toStdString() : dir;
    const std::string p = folder + "/beteg.ini";
    ASSERT_TRUE(files::replaceFile(p, "start"));
    const auto writeMany = [&p](char tag) {
        int failures = 0;
        std::string error, last;
        for (int i = 0; i < kPerWriter; ++i)
            if (!files::replaceFile(p, std::string(1, tag) + std::to_string(i), &error)) {
                ++failures;
                last = error;
            }
        if (failures)
            std::fprintf(stderr, "%c: %d failures, the last: %s\n", tag, failures, last.c_str());
        return failures;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(writeMany('c') == 0 ? 0 : 1);
    EXPECT_EQ(writeMany('p'), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The last write of either stands whole, and nothing else is left.
    const std::string last = files::readAll(p).value_or("");
    EXPECT_TRUE(last == "p" + std::to_string(kPerWriter - 1) || last == "c" + std::to_string(kPerWriter - 1)) << last;
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"beteg.ini"});
}

// A power cut right after a save must not leave an empty or half file: the
// new bytes reach the disk before they take the file's name, and the
// rename itself is flushed after.
TEST_F(FilesTest, AReplacedFileIsFlushedBeforeItTakesTheOldOnesPlace)
{
    const std::string p = put("beteg.ini", "old");
    struct stat before, after, folder;
    ASSERT_EQ(::stat(p.c_str(), &before), 0);
    vmtest::syscalls::Flushes flushes(p);
    ASSERT_TRUE(files::replaceFile(p, "new"));
    ASSERT_EQ(::stat(p.c_str(), &after), 0);
    ASSERT_EQ(::stat(dir.c_str(), &folder), 0);
    ASSERT_NE(after.st_ino, before.st_ino);
    const std::vector<vmtest::syscalls::Flush> seen = flushes.seen();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const auto &f) {
        return f.flushed == after.st_ino && f.watchedWas == before.st_ino;
    })) << "the new file was not flushed while the old one still had the name";
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const auto &f) {
        return f.flushed == folder.st_ino && f.watchedWas == after.st_ino;
    })) << "the folder was not flushed after the rename";
}

namespace {

// A message of the files layer as the doctor reads it: Hungarian, naming
// its file, the reason (when errnum is given) in our words.
void expectHungarian(const std::string &message, const std::string &path, int errnum, const char *what)
{
    SCOPED_TRACE(what);
    const QString shown = vm::text::fromCp1250(message);
    const std::string name = vm::text::toCp1250(QString::fromStdString(path));
    EXPECT_NE(message.find(name), std::string::npos) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("fájl")) || shown.contains(QStringLiteral("mappa")))
        << shown.toStdString();
    EXPECT_EQ(vmtest::englishWordIn(vmtest::without(message, name)), "") << shown.toStdString();
    if (errnum != 0)
        EXPECT_NE(message.find(vm::systemErrorText(errnum)), std::string::npos) << shown.toStdString();
}

} // namespace

// Every error path of the files layer, fed one by one (a full disk, a
// failed flush, rename or lock through the stand-ins of syscallfaults.h).
TEST_F(FilesTest, EveryMessageIsHungarianAndNamesItsFile)
{
    using vmtest::syscalls::Call;
    using vmtest::syscalls::Fault;
    // A folder name with an accented letter: the file system's UTF-8 is
    // shown as the message's Windows-1250.
    const std::string folder = dir + "/Receptek \u0151";
    ASSERT_TRUE(files::createDirectory(folder));
    const std::string file = folder + "/lista.txt";
    ASSERT_TRUE(files::replaceFile(file, "old"));
    const std::string readOnly = folder + "/vedett.txt";
    ASSERT_TRUE(files::replaceFile(readOnly, "old"));
    ::chmod(readOnly.c_str(), 0444);
    const std::string closedFolder = folder + "/zart";
    ASSERT_TRUE(files::createDirectory(closedFolder));
    ASSERT_TRUE(files::replaceFile(closedFolder + "/bent.txt", "old"));
    ::chmod(closedFolder.c_str(), 0555);
    const std::string subFolder = folder + "/almappa";
    ASSERT_TRUE(files::createDirectory(subFolder));
    const std::string missing = folder + "/nincs/itt.txt";
    const std::string loop = folder + "/hurok.txt";
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);

    struct Case {
        const char *what;
        std::function<std::string()> run;   // the message
        std::string path;                   // the file it must name
        int errnum;                         // the reason it must give, 0: none
    };
    const auto replace = [](const std::string &p) {
        std::string error;
        EXPECT_FALSE(files::replaceFile(p, "new", &error)) << p;
        return error;
    };
    const auto append = [](const std::string &p) {
        std::string error;
        EXPECT_FALSE(files::appendToFile(p, "new", &error)) << p;
        return error;
    };
    const auto remove = [](const std::string &p) {
        std::string error;
        EXPECT_FALSE(files::removeFile(p, &error)) << p;
        return error;
    };
    const auto makeFolder = [](const std::string &p) {
        std::string error;
        EXPECT_FALSE(files::createDirectory(p, &error)) << p;
        return error;
    };
    const Case cases[] = {
        {"replace a read-only file", [&] { return replace(readOnly); }, readOnly, 0},
        {"replace in a read-only folder", [&] { return replace(closedFolder + "/bent.txt"); },
         closedFolder + "/bent.txt", 0},
        {"replace a folder", [&] { return replace(subFolder); }, subFolder, 0},
        {"replace in a missing folder", [&] { return replace(missing); }, missing, ENOENT},
        {"replace on a full disk", [&] { Fault f(Call::Write, ENOSPC, folder); return replace(file); }, file, ENOSPC},
        {"replace: the flush fails", [&] { Fault f(Call::Fsync, EIO, folder); return replace(file); }, file, EIO},
        {"replace: the rename fails", [&] { Fault f(Call::Rename, EBUSY, file); return replace(file); }, file, EBUSY},
        {"append to a read-only file", [&] { return append(readOnly); }, readOnly, 0},
        {"append in a missing folder", [&] { return append(missing); }, missing, ENOENT},
        {"append to a device", [&] { return append("/dev/null"); }, "/dev/null", 0},
        {"append over the quota", [&] { Fault f(Call::Write, EDQUOT, folder); return append(file); }, file, EDQUOT},
        {"check a read-only file", [&] {
             std::string error;
             EXPECT_FALSE(files::checkWritable(readOnly, &error));
             return error;
         }, readOnly, 0},
        {"remove a read-only file", [&] { return remove(readOnly); }, readOnly, 0},
        {"remove a folder", [&] { return remove(subFolder); }, subFolder, EISDIR},
        {"create a folder in a missing one", [&] { return makeFolder(missing); }, missing, ENOENT},
        {"create a folder where a file is", [&] { return makeFolder(file); }, file, EEXIST},
        {"lock a missing folder", [&] {
             files::ExclusiveLock lock(folder + "/nincs", files::ExclusiveLock::Folder);
             EXPECT_FALSE(lock.locked());
             return lock.error();
         }, folder + "/nincs", ENOENT},
        {"lock file in a missing folder", [&] {
             files::ExclusiveLock lock(missing, files::ExclusiveLock::LockFile);
             EXPECT_FALSE(lock.locked());
             return lock.error();
         }, missing, ENOENT},
        {"a lock refused", [&] {
             Fault f(Call::Flock, ENOLCK, folder);
             files::ExclusiveLock lock(folder, files::ExclusiveLock::Folder);
             EXPECT_FALSE(lock.locked());
             return lock.error();
         }, folder, ENOLCK},
        {"open a missing file", [&] {
             errno = 0;
             EXPECT_FALSE(files::TextFile(missing).isOpen());
             return std::string(vm::fileOpenError(missing).what());
         }, missing, ENOENT},
        {"open a loop of links", [&] {
             EXPECT_FALSE(files::TextFile(loop).isOpen());
             return files::openFailureText(loop);
         }, loop, ELOOP},
        {"read a folder", [&] {
             files::ReadFailure why{};
             EXPECT_FALSE(files::readAll(subFolder, SIZE_MAX, &why));
             return files::readFailureText(subFolder, why, SIZE_MAX);
         }, subFolder, 0},
        {"read a file too large", [&] {
             files::ReadFailure why{};
             EXPECT_FALSE(files::readAll(file, 2, &why));
             return files::readFailureText(file, why, 2);
         }, file, 0},
        {"read a loop of links", [&] {
             files::ReadFailure why{};
             EXPECT_FALSE(files::readAll(loop, SIZE_MAX, &why));
             return files::readFailureText(loop, why, SIZE_MAX);
         }, loop, ELOOP},
    };
    for (const Case &c : cases)
        expectHungarian(c.run(), c.path, c.errnum, c.what);
    EXPECT_EQ(files::readAll(file), "old");   // no failed write changed it
    ::chmod(closedFolder.c_str(), 0755);
}
