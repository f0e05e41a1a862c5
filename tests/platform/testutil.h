#pragma once
// Small helpers shared by the platform tests.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vmtest {

// A fresh directory below the build tree for each test.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(VM_TEST_TMP_DIR);
        m_tmp = std::make_unique<QTemporaryDir>(QString(VM_TEST_TMP_DIR) + "/t-XXXXXX");
        ASSERT_TRUE(m_tmp->isValid());
        dir = m_tmp->path().toStdString();
    }

    std::string dir;

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};

// The what() of the Error that fn throws, or "(no error)".
template <typename Error, typename Fn>
std::string errorOf(Fn fn)
{
    try {
        fn();
    } catch (const Error &e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace vmtest
