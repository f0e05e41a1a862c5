// Common entry of every test program: a QApplication on the offscreen
// platform, the "C" numeric locale, a private settings store and runtime
// directory, recording dialogs so that no test ever waits on a modal box, the
// programs' keyboard rules, and no print service.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/translation.h"

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own texts in Hungarian, as the programs load them: tests see
    // what the doctor sees ("Igen", "Nem", "Mégse").
    vm::installQtTranslation();

    // Each test program gets its own settings store below the build tree.
    const QString tmp = QString::fromUtf8(VM_TEST_TMP_DIR) + "/" + QCoreApplication::applicationName();
    QDir().mkpath(tmp + "/config");
    setenv("XDG_CONFIG_HOME", (tmp + "/config").toUtf8().constData(), 1);
    vm::Registry::setStoreDirectory((tmp + "/config/velmora").toStdString());
    // A private runtime directory: windows a test publishes are never seen
    // by a real program (or another test run) of this user.
    static QTemporaryDir runtime;
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);

    vm::setDialogs(std::make_unique<vm::RecordingDialogs>());
    // The keyboard as both programs have it.
    vm::InstallKeyboardRules();

    // No test prints on the machine's own printers: the print service is a
    // socket that is not there, unless a test starts its own service.
    setenv("CUPS_SERVER", (tmp + "/no-print-service").toUtf8().constData(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
