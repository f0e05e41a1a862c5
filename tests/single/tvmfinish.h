#pragma once
// The whole single-window program on a copy of the sample database (the
// magistral recipes too), its print forms its own, the ramipril package of
// the detailed list sent to the prescription page with the sample patient,
// for the tests that finish and print a prescription.

#include "single/Vmmain.h"

#include "core/regdefaults.h"
#include "platform/files.h"
#include "platform/radiogroup.h"
#include "platform/recordingdialogs.h"
#include "platform/simplecombo.h"
#include "platform/text.h"
#include "pages/drugs/reflist.h"
#include "pages/drugs/reflistview.h"
#include "pages/rp/Rp2f.h"
#include "pages/rp/Rp3u.h"
#include "pages/rp/Szakjavprint.h"
#include "pages/rp/rp.h"
#include "support/privatestore.h"
#include "support/sampledata.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vmtest {

inline vm::RecordingDialogs &recorded()
{
    return static_cast<vm::RecordingDialogs &>(vm::dialogs());
}
inline QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// Runs press; a print preview that comes up meanwhile is looked at by look
// and closed. How many came up.
inline int previews(const std::function<void()> &press, const std::function<void()> &look = [] {})
{
    int shown = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ++shown;
            look();
            w->close();
        }
    });
    watch.start();
    press();
    return shown;
}

class FinishInTvm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        vm::InitRegDefaults();
        QDir().mkpath(QString::fromUtf8(VM_TEST_TMP_DIR));
        dir = std::make_unique<QTemporaryDir>(QString::fromUtf8(VM_TEST_TMP_DIR) + "/rp-finish-XXXXXX");
        ASSERT_TRUE(dir->isValid());
        vmtest::copySampleDatabase(dir->path());
        ASSERT_FALSE(HasFatalFailure());
        // and the magistral recipes in their folder
        const QDir magi(QString::fromUtf8(VM_SAMPLE_DATA_DIR) + "/magi");
        ASSERT_TRUE(QDir(dir->path()).mkdir("magi"));
        for (const QString &name : magi.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(magi.filePath(name), dir->path() + "/magi/" + name));
        oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir->path()));
        patientFile = dir->path().toStdString() + "/OrdaBeteg.ini";
        original = vm::files::readAll(patientFile).value_or("");
        ASSERT_FALSE(original.empty());
        start();
    }
    // The program started on the unchanged patient file, the ramipril on its page.
    void start()
    {
        w.reset();
        ASSERT_TRUE(vm::files::replaceFile(patientFile, original));
        w = std::make_unique<vm::Tvm>("-r");
        w->shared.Rp2 = &rp2;
        w->shared.Rp3 = &rp3;
        w->shared.QRf = &qrf;
        w->show();
        rp = chooseRamipril();
        ASSERT_TRUE(rp);
        recorded().clear();
    }
    void TearDown() override
    {
        w.reset();
        QDir::setCurrent(oldDir);
    }

    // The 30-tablet package of the detailed list, sent to the prescription.
    vm::RpPage *chooseRamipril()
    {
        auto *list = qobject_cast<vm::RefListPage *>(w->PageOn(w->TabRef));
        EXPECT_TRUE(list);
        if (!list)
            return nullptr;
        list->Gylist->setItemIndex(list->Gylist->items().indexOf(QStringLiteral("RAMIPRIL-PANNON 5 MG TABLETTA")));
        const vm::RefListModel *rows = list->RefLst->refModel();
        int row = 0;
        while (row < rows->rowCount() && rows->row(row).caption != "RAMIPRIL-PANNON 5 mg tabletta 30x")
            ++row;
        list->RefLst->selectRowAt(row);
        list->GoToRpTab->click();
        vm::RpPage *page = w->Rp();
        page->SetClock([] { return QDate(2024, 3, 5); });
        page->PrintModeGrp->setItemIndex(1);   // the preview: a test looks at it and closes it
        return page;
    }
    // The patient file with value as its "Felirt gyogyszerek".
    std::string patientFileWith(const std::string &value) const
    {
        std::string want = original;
        // A new key goes after the section's last key, as Windows puts it.
        const std::string end = "\r\n\r\n[OrvosAdatok]";
        want.insert(want.find(end) + 2, "Felirt gyogyszerek=" + value + "\r\n");
        return want;
    }
    std::string now() const { return vm::files::readAll(patientFile).value_or(""); }

    vmtest::PrivateStore store;
    std::unique_ptr<QTemporaryDir> dir;
    QString oldDir;
    std::string patientFile, original;
    vm::TRp2 rp2;
    vm::TRp3 rp3;
    vm::TQRf qrf;
    std::unique_ptr<vm::Tvm> w;
    vm::RpPage *rp = nullptr;
};

} // namespace vmtest
