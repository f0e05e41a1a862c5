// Common entry of every test program: a QApplication on the offscreen
// platform, the "C" numeric locale, a private settings store and runtime
// directory, recording dialogs so that no test ever waits on a modal box, the
// programs' keyboard rules, no print service, and the sans font that
// VM_SANS_FAMILY names (else the machine's).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/keyboard.h"
#include "platform/recordingdialogs.h"
#include "platform/registry.h"
#include "platform/translation.h"

namespace {

// The sans font the tests run with, when VM_SANS_FAMILY names one: the
// build's fontconfig file for it is put in place before Qt reads the
// fonts. Returns "" or why the tests cannot run with it.
QString useSansFamily(const QString &family)
{
    const QString conf = QString::fromUtf8(VM_FONTS_DIR) + "/" + QString(family).remove(QLatin1Char(' ')) + ".conf";
    if (!QFile::exists(conf))
        return QStringLiteral("no fontconfig file %1 (the build writes one for each tested family)").arg(conf);
    setenv("FONTCONFIG_FILE", QFile::encodeName(conf).constData(), 1);
    return {};
}

// Whether Qt's default font is family (fontconfig may name a foundry: "Nimbus Sans [urw]").
bool isFamily(const QString &got, const QString &family)
{
    return got == family || got.startsWith(family + QStringLiteral(" ["));
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const QString family = qEnvironmentVariable("VM_SANS_FAMILY");
    if (!family.isEmpty()) {
        if (const QString why = useSansFamily(family); !why.isEmpty()) {
            std::fprintf(stderr, "VM_SANS_FAMILY=%s: %s\n", qPrintable(family), qPrintable(why));
            return 1;
        }
    }
    QApplication app(argc, argv);
    // A family missing on the machine fails every test loudly: fontconfig
    // would give another font, and the tests would pass for that one.
    if (const QString got = QFontInfo(QApplication::font()).family(); !family.isEmpty() && !isFamily(got, family)) {
        std::fprintf(stderr, "VM_SANS_FAMILY=%s: the sans font is %s; is %s installed (scripts/install-deps.sh)?\n",
                     qPrintable(family), qPrintable(got), qPrintable(family));
        return 1;
    }
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own texts in Hungarian, as the programs load them: tests see
    // what the doctor sees ("Igen", "Nem", "Mégse").
    vm::installQtTranslation();

    // Each test program gets its own settings store below the build tree,
    // and so does each of its runs under a sans font.
    const QString tmp = QString::fromUtf8(VM_TEST_TMP_DIR) + "/" + QCoreApplication::applicationName() +
                        (family.isEmpty() ? QString() : "-" + QString(family).remove(QLatin1Char(' ')));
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
