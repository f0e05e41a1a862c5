/*
 * Checks the process helpers against small shell scripts written into a temporary folder. It
 * covers looking up an executable by a name compared without regard to case, starting a program
 * detached without waiting for it, and refusing bare names and missing files. writeScript makes
 * each script, and the mode it is given decides whether findExecutable may accept the file.
 */
#include "platform/process.h"

#include "platform/testutil.h"

#include <QFile>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Writes a /bin/sh script with the given body and applies mode, whose result is not checked;
// returns path so the call can stand in an initializer.
std::string writeScript(const std::string &path, const std::string &body, mode_t mode)
{
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), mode);
    return path;
}

} // namespace

using ProcessTest = vmtest::TempDirTest;

TEST_F(ProcessTest, FindExecutableIgnoresCaseAndNeedsARunnableFile)
{
    writeScript(dir + "/VmChkUpg.exe", "exit 0", 0755);
    writeScript(dir + "/plain.exe", "exit 0", 0644);
    // A folder whose name looks like a program, to show that only files count.
    QDir(QString::fromStdString(dir)).mkdir("Folder.EXE");

    EXPECT_EQ(vm::process::findExecutable(dir, "VmChkUpg.EXE"), dir + "/VmChkUpg.exe");
    EXPECT_EQ(vm::process::findExecutable(dir, "vmchkupg.exe"), dir + "/VmChkUpg.exe");
    EXPECT_EQ(vm::process::findExecutable(dir, "plain.exe"), "");     // not executable
    EXPECT_EQ(vm::process::findExecutable(dir, "folder.exe"), "");    // not a file
    EXPECT_EQ(vm::process::findExecutable(dir, "missing.exe"), "");
    // A name with a path in it finds nothing.
    EXPECT_EQ(vm::process::findExecutable(dir, "../x"), "");
}

TEST_F(ProcessTest, StartDetachedOnlyByFullPathAndDoesNotWait)
{
    const std::string mark = dir + "/ran";
    const std::string gate = dir + "/gate";
    // The program writes its mark only after we open the gate, which we do
    // after startDetached returned: a start that waited would find no mark.
    const std::string prog = writeScript(dir + "/prog",
                                         "for i in $(seq 100); do [ -e \"$3\" ] && break; sleep 0.05; done\n"
                                         "[ -e \"$3\" ] && echo \"$1\" > \"$2\"",
                                         0755);
    // Three arguments, the first with a blank in it, which must reach the script whole as $1.
    ASSERT_TRUE(vm::process::startDetached(prog, {"hello world", mark, gate}));
    std::ofstream(gate) << "";
    // Up to 100 waits of 50 ms, five seconds in all, for the script to see the gate and write its
    // mark.
    for (int i = 0; i < 100 && !QFile::exists(QString::fromStdString(mark)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string got;
    std::getline(std::ifstream(mark), got);
    EXPECT_EQ(got, "hello world");

    // A bare name is never looked up through PATH.
    EXPECT_FALSE(vm::process::startDetached("sh", {"-c", "true"}));
    // Not even the name of a script that exists in the test folder is started without its full
    // path.
    EXPECT_FALSE(vm::process::startDetached("prog"));
    EXPECT_FALSE(vm::process::startDetached(dir + "/missing"));
    EXPECT_FALSE(vm::process::shellOpen(dir + "/missing.pdf"));
    EXPECT_FALSE(vm::process::shellOpen(""));
}
