#pragma once
// A test in a fresh data directory that is the current directory and the
// process's data path (VM.INI and the patient file are found there), with
// its own GlobalData for the pages.

#include "core/globaldata.h"
#include "platform/files.h"
#include "platform/text.h"

#include "platform/testutil.h"

#include <QDir>
#include <string>
#include <vector>

namespace vmtest {

class DataDirTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_oldDir = QDir::currentPath();
        m_oldDataPath = vm::globals().DataPath;
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir)));
        vm::globals().DataPath = dir + "/";
        data.DataPath = dir + "/";
    }
    void TearDown() override
    {
        vm::globals().DataPath = m_oldDataPath;
        QDir::setCurrent(m_oldDir);
    }

    // A Windows text file of the data directory: UTF-8 lines written as
    // Windows-1250 with CR LF.
    void writeLines(const std::string &name, const std::vector<std::string> &lines)
    {
        std::string bytes;
        for (const std::string &l : lines)
            bytes += vm::text::cp(l) + "\r\n";
        ASSERT_TRUE(vm::files::replaceFile(dir + "/" + name, bytes));
    }
    std::string read(const std::string &name) { return vm::files::readAll(dir + "/" + name).value_or("<none>"); }

    vm::GlobalData data;

private:
    QString m_oldDir;
    std::string m_oldDataPath;
};

} // namespace vmtest
