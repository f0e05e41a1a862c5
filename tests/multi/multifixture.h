#pragma once
// The multi-window program's windows on a copy of the sample database, with
// a settings store of the test's own (tests of one program run side by
// side, and these change the update check's settings).

#include "core/paths.h"
#include "core/regdefaults.h"
#include "multi/Settingsform.h"
#include "multi/Vmmain.h"
#include "multi/winmain.h"
#include "platform/dialogs.h"
#include "platform/profile.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "pages/Msgform.h"
#include "support/qtprinters.h"
#include "support/sampledata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vmtest {

inline vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}

inline void writeBytes(const QString &path, const std::string &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
}

// Settings of the registry stand-in, by name below "\Software\Velmora\".
inline std::string regString(const char *name)
{
    vm::Registry reg;
    const std::string key = vm::RegKey(name);
    reg.openKey(key, false);
    return reg.readString(key);
}

inline bool regBool(const char *name)
{
    vm::Registry reg;
    const std::string key = vm::RegKey(name);
    reg.openKey(key, false);
    return reg.readBool(key);
}

inline void setRegString(const char *name, const std::string &value)
{
    vm::Registry reg;
    const std::string key = vm::RegKey(name);
    reg.openKey(key, true);
    reg.writeString(key, value);
}

inline void setRegBool(const char *name, bool value)
{
    vm::Registry reg;
    const std::string key = vm::RegKey(name);
    reg.openKey(key, true);
    reg.writeBool(key, value);
}

class MultiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        m_dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/multi-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        dir = m_dir->path();
        copySampleDatabase(dir);
        if (HasFatalFailure())
            return;
        setZaras("2024.04");
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir));
        vm::Registry::setStoreDirectory((dir + "/settings").toStdString());
        recorded().clear();
    }

    void TearDown() override
    {
        QDir::setCurrent(m_oldDir);
        vm::Registry::setStoreDirectory(std::string());
    }

    // The installed data label (line 1 of zaras.inf).
    void setZaras(const std::string &label)
    {
        writeBytes(dir + "/zaras.inf", label + "\r\n2024.04.30.\r\n");
    }

    void setUpgHost(const QString &host)
    {
        ASSERT_TRUE(vm::profile::writeString((dir + "/VM.INI").toStdString(), vm::kVmIniSection, vm::kUpgHostKey,
                                             vm::text::toCp1250(host)));
    }

    // Creates the windows as the entry does; shows the main one unless told not to.
    vm::VmForms start(const std::string &cmdLine = "", bool show = true)
    {
        vm::VmForms p = vm::CreateForms(cmdLine);
        if (show)
            p.Main->show();
        return p;
    }

    QString dir;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
};

// The windows as the entry starts them, for the tests that drive them.
class WindowsTest : public MultiTest {
protected:
    void TearDown() override
    {
        p.reset();   // the windows go before the test's directory
        MultiTest::TearDown();
    }
    vm::VmForms &run(const std::string &cmdLine = "")
    {
        p.emplace(start(cmdLine));
        QApplication::processEvents();   // a switch's window comes up after the main one
        return *p;
    }

    std::optional<vm::VmForms> p;
};

} // namespace vmtest
