#include "platform/files.h"

#include "platform/testutil.h"

#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
        switch (c.op) {
        case Replace: ok = files::replaceFile(p, "new", &error); break;
        case Append: ok = files::appendToFile(p, "new", &error); break;
        case Remove: ok = files::removeFile(p, &error); break;
        }
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(files::checkWritable(p), c.fileMode & 0200 && c.folderMode & 0200) << c.what;
        if (!c.ok) {
            EXPECT_NE(error.find("read-only"), std::string::npos) << c.what << ": " << error;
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
