// Once per desktop: the real programs started side by side in a runtime
// directory of this test's own, so no other run of this user ever meets them.
#include "multi/winmain.h"

#include "platform/instance.h"
#include "support/qtprinters.h"
#include "support/sampledata.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both temporary directories must exist before anything else runs; a failed assertion here
        // stops the test before its body.
        ASSERT_TRUE(m_runtime.isValid() && m_data.isValid());
        // The runtime directory is saved so TearDown can put it back. This test process also
        // points at the private directory, so in-process calls such as vm::instance::publish and
        // enumWindows use the same registry as the started programs.
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // The sample database goes into the data directory, which run makes the working directory
        // of every started program.
        vmtest::copySampleDatabase(m_data.path());
    }

    void TearDown() override
    {
        // Every program still running is killed and given up to 5 seconds to end, before the
        // temporary directories are removed with the fixture.
        for (auto &p : m_programs) {
            p->kill();
            p->waitForFinished(5000);
        }
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    // Starts build/bin/<name> in the data directory with a settings
    // directory of its own (config) on the offscreen platform.
    QProcess *run(const QString &name, const QString &config, const QStringList &args = {})
    {
        // m_programs owns the process for the rest of the test. The raw pointer returned below
        // stays valid until the fixture is destroyed.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("XDG_CONFIG_HOME", config);
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_data.path());
        // The child's error output goes straight to this test's error output, so a failing
        // program's messages show in the test log.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QString::fromUtf8(VM_BIN_DIR) + "/" + name, args);
        // EXPECT rather than ASSERT, so the process is still stored and killed in TearDown even
        // when it fails to start.
        EXPECT_TRUE(p->waitForStarted(5000)) << name.toStdString();
        m_programs.push_back(std::move(p));
        return m_programs.back().get();
    }

    // Only a path: nothing creates it here. SecondStart relies on this when it checks that the
    // second program left its directory uncreated.
    QString configDir(const QString &name) const { return m_data.path() + "/config-" + name; }

    // Waits until program pid has published a window whose caption holds
    // the data banner.
    bool bannerShows(qint64 pid, int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        // Looks every 100 ms until ms runs out; with the default of 15000 ms that is at most about
        // 150 scans of the windows.
        while (clock.elapsed() < ms) {
            bool found = false;
            // The callback returns true to keep the scan going over every window, and found
            // latches once any window of pid matches.
            vm::instance::enumWindows([&](const vm::instance::Window *w) {
                found = found || (w->pid == pid && w->caption.contains(QString::fromUtf8("Lezárva")));
                return true;
            });
            if (found)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    std::string registryDir() const { return m_runtime.path().toStdString() + "/velmora"; }

private:
    QTemporaryDir m_runtime, m_data;
    QByteArray m_oldRuntime;
    // Members are destroyed in reverse order, so the processes go before m_data and m_runtime
    // remove their directories.
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

// The parameter names the first program to start; the second start is always vm.
class SecondStart : public SingleInstanceTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(SecondStart, EndsAtOnceWhileEitherProgramRuns)
{
    QProcess *first = run(GetParam(), configDir("first"));
    // The first program must have published its banner window before the second starts; otherwise
    // the second would find no instance to defer to.
    ASSERT_TRUE(bannerShows(first->processId()));

    QElapsedTimer clock;
    clock.start();
    QProcess *second = run("vm", configDir("second"));
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // 8000 ms is well under the 10000 ms wait above, which separates ending at once from merely
    // ending.
    EXPECT_LT(clock.elapsed(), 8000);
    // It created nothing: not even the settings its start-up would write.
    EXPECT_FALSE(QDir(configDir("second")).exists());
    EXPECT_EQ(first->state(), QProcess::Running);
}

// Runs the test twice, with vm and then with vmprj as the running program.
INSTANTIATE_TEST_SUITE_P(Programs, SecondStart, ::testing::Values("vm", "vmprj"));

TEST_F(SingleInstanceTest, AKilledProgramKeepsNoNextStartFromRunning)
{
    QProcess *first = run("vm", configDir("first"));
    ASSERT_TRUE(bannerShows(first->processId()));
    // The first program's registry entry is a file named after its pid.
    const std::string dead = registryDir() + "/" + std::to_string(first->processId());
    ::kill(pid_t(first->processId()), SIGKILL);
    ASSERT_TRUE(first->waitForFinished(5000));
    // The entry must have survived the SIGKILL; otherwise the check that the second start removes
    // it would prove nothing.
    ASSERT_TRUE(QFile::exists(QString::fromStdString(dead)));   // what it left behind

    QProcess *second = run("vm", configDir("second"));
    EXPECT_TRUE(bannerShows(second->processId()));
    EXPECT_EQ(second->state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dead)));
}

TEST_F(SingleInstanceTest, TheRunningWindowComesToTheFront)
{
    // This test program plays the running one: the answers come from this
    // thread's event loop while the new program asks.
    QWidget running, other;
    running.setWindowTitle(QString::fromUtf8("Velmora - minta 2024/03 Lezárva:2024.03.01."));
    other.setWindowTitle("Velmora");
    running.show();
    other.show();
    // Another window is made active so the test can see the running window brought to the front.
    other.activateWindow();
    QApplication::processEvents();
    // Publishes this test process in the private registry, so the new program treats it as the
    // running instance.
    ASSERT_TRUE(vm::instance::publish());

    QProcess *second = run("vm", configDir("second"));
    QEventLoop loop;
    QObject::connect(second, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // If the program has already ended, finished has already been emitted, and exec would only
    // return after the 10 s timer.
    if (second->state() != QProcess::NotRunning)
        loop.exec();
    EXPECT_EQ(second->state(), QProcess::NotRunning);
    EXPECT_EQ(second->exitCode(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(running.isActiveWindow());
}

TEST(FindPrevInstanceProc, TakesTheLastCaptionWithTheBannerWords)
{
    // PrevInstFound is shared global state. It is reset before and after the test so other tests
    // start from false.
    vm::PrevInstFound = false;
    const vm::instance::Window plain{10, 1, "Velmora"};
    const vm::instance::Window first{10, 2, QString::fromUtf8("Velmora - x Lezárva:2024.01.01.")};
    const vm::instance::Window lower{11, 3, QString::fromUtf8("velmora - x lezárva:")};
    const vm::instance::Window second{12, 4, QString::fromUtf8("Lezárva Velmora")};
    EXPECT_TRUE(vm::FindPrevInstanceProc(&plain));
    EXPECT_FALSE(vm::PrevInstFound);
    EXPECT_TRUE(vm::FindPrevInstanceProc(&first));
    EXPECT_TRUE(vm::FindPrevInstanceProc(&lower));
    EXPECT_TRUE(vm::FindPrevInstanceProc(&second));
    EXPECT_TRUE(vm::PrevInstFound);
    // Id 4 is the last matching window. A hit does not end the scan, so a later match replaces an
    // earlier one.
    EXPECT_EQ(vm::PrevInstWnd.id, 4u);
    // A null window returns false, which ends the scan.
    EXPECT_FALSE(vm::FindPrevInstanceProc(nullptr));
    vm::PrevInstFound = false;
}

} // namespace
