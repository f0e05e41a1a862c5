/*
 * Tests the event layer. guard runs a handler, catches anything it throws, shows the error through
 * the current dialogs and returns false. on connects a signal through the same catching.
 * noticeOnce holds back notices with the same key until the outermost guarded action ends. Most
 * tests expect vm::dialogs() to be a RecordingDialogs, which records each shown text and answers
 * boxes from queued answers. The Qt tests install the real dialogs with setDialogs(nullptr) and
 * put the recorder back afterwards.
 */
#include "platform/convert.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/recordingdialogs.h"
#include "platform/text.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

vm::RecordingDialogs &recorder()
{
    // A reference dynamic_cast throws std::bad_cast if the installed dialogs are not a recorder,
    // so a misconfigured run fails at once.
    return dynamic_cast<vm::RecordingDialogs &>(vm::dialogs());
}

} // namespace

TEST(Events, GuardShowsTheErrorAndKeepsWhatWasDone)
{
    // The recorder is shared by every test, so each test clears it before it counts shown texts.
    recorder().clear();
    int done = 0;
    EXPECT_FALSE(vm::guard([&] {
        done = 1;
        // cp encodes the text as Windows-1250 for strToInt, which throws here. done stays 1: work
        // done before the throw is kept, not undone.
        vm::strToInt(vm::text::cp("12ő"));
        done = 2;
    }));
    EXPECT_EQ(done, 1);
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_EQ(recorder().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_EQ(recorder().shown[0].text, QString::fromUtf8("'12ő' nem érvényes egész szám"));

    recorder().clear();
    // A thrown value that is not an exception is shown with an empty text.
    EXPECT_FALSE(vm::guard([] { throw 42; }));
    EXPECT_EQ(recorder().texts(), QStringList{QString()});
    // With nothing thrown, guard returns true and shows nothing.
    EXPECT_TRUE(vm::guard([] {}));
}

// The C++ library's own exceptions speak English: the user reads a text of
// ours instead. Our own keep their message.
TEST(Events, TheLibrarysExceptionsAreShownInHungarian)
{
    const QString internal = QString::fromUtf8("Belső programhiba miatt a művelet nem fejeződött be.");
    // The standard library's out-of-range, invalid-argument and bad-optional exceptions all map to
    // one internal-error text. bad_alloc gets its own memory text, and a runtime_error keeps its
    // message.
    const struct {
        const char *what;
        std::function<void()> fn;
        QString shown;
    } cases[] = {
        {"substr past the end", [] { (void)std::string("abc").substr(5); }, internal},
        {"at() past the end", [] { (void)std::vector<int>(2).at(3); }, internal},
        {"stoi of a letter", [] { (void)std::stoi("x"); }, internal},
        {"an empty optional", [] { (void)std::optional<int>().value(); }, internal},
        {"no memory", [] { throw std::bad_alloc(); },
         QString::fromUtf8("Nincs elég memória, ezért a művelet nem fejeződött be.")},
        {"ours", [] { throw std::runtime_error(vm::text::cp("Saját üzenet")); }, QString::fromUtf8("Saját üzenet")},
    };
    for (const auto &c : cases) {
        recorder().clear();
        EXPECT_FALSE(vm::guard(c.fn)) << c.what;
        EXPECT_EQ(recorder().texts(), QStringList{c.shown}) << c.what;
    }
}

TEST(Events, OnWrapsASignal)
{
    recorder().clear();
    QPushButton button;
    int clicks = 0;
    // The lambda takes clicked's bool argument. on catches each throw in turn, so the connection
    // survives the first one.
    vm::on(&button, &QPushButton::clicked, &button, [&](bool) {
        ++clicks;
        throw std::runtime_error("boom");
    });
    button.click();   // the exception must not cross the signal
    button.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(recorder().texts(), (QStringList{"boom", "boom"}));
}

// Several steps of one action that come to the same notice (the readers of
// one damaged file) say it once, when the action is done; an action of its
// own, or a notice outside any action, says it at once.
TEST(Events, ANoticeIsSaidOncePerActionWhenItIsDone)
{
    recorder().clear();
    vm::guard([] {
        vm::noticeOnce("GY.FUL", "first");
        // The nested guard's notice has a key that is already pending, so it is dropped. Its own
        // end does not flush the pending notices, because it is not the outermost guard.
        vm::guard([] { vm::noticeOnce("GY.FUL", "second"); });   // a handler run inside another
        vm::noticeOnce("KOD.DAT", "other");
        // Pending notices are shown only when the outermost guard finishes.
        EXPECT_TRUE(recorder().shown.empty());
        // showMessage is shown at once, which is why "meanwhile" comes before both notices.
        vm::showMessage("meanwhile");
    });
    EXPECT_EQ(recorder().texts(), (QStringList{"meanwhile", "first", "other"}));

    recorder().clear();
    vm::guard([] { vm::noticeOnce("GY.FUL", "next action"); });
    // Outside any action, a notice is shown immediately. The key used by the finished action does
    // not hold it back.
    vm::noticeOnce("GY.FUL", "no action");
    EXPECT_EQ(recorder().texts(), (QStringList{"next action", "no action"}));
}

TEST(Dialogs, RecordingAnswersInOrder)
{
    auto &r = recorder();
    r.clear();
    // Queued answers are used in order. Once the queue is empty, the recorder answers IdOk, as the
    // next call shows.
    r.boxAnswers = {vm::mb::IdNo};
    EXPECT_EQ(vm::messageBox(vm::text::cp("Törli?"), "Velmora", vm::mb::YesNo | vm::mb::IconQuestion), vm::mb::IdNo);
    EXPECT_EQ(vm::messageBox("again", "Velmora", vm::mb::Ok), vm::mb::IdOk);   // the default answer
    ASSERT_EQ(r.shown.size(), 2u);
    EXPECT_EQ(r.shown[0].text, QString::fromUtf8("Törli?"));
    EXPECT_EQ(r.shown[0].flags, vm::mb::YesNo | vm::mb::IconQuestion);

    QString value = "start";
    // With no queued input answer, inputQuery returns false and leaves value as it was.
    EXPECT_FALSE(vm::dialogs().inputQuery("c", "p", value));
    EXPECT_EQ(value, "start");
    r.inputAnswers = {"typed"};
    EXPECT_TRUE(vm::dialogs().inputQuery("c", "p", value));
    EXPECT_EQ(value, "typed");
    r.fileAnswers = {"/tmp/x.txt"};
    EXPECT_EQ(vm::dialogs().openFileName("Open", "/tmp", "*.txt"), "/tmp/x.txt");
    // The one queued file answer was used by openFileName, so saveFileName returns an empty name.
    EXPECT_EQ(vm::dialogs().saveFileName("Save", "/tmp", "*.txt"), "");
    vm::showMessage("done");
    EXPECT_EQ(r.texts().back(), "done");
    r.clear();
}

TEST(Cursor, HourGlassIsSavedAndRestored)
{
    // This assumes no earlier test left a cursor override in place.
    EXPECT_EQ(vm::screenCursor(), vm::Cursor::Default);
    {
        vm::HourGlass outer;
        EXPECT_EQ(vm::screenCursor(), vm::Cursor::HourGlass);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // Destroying the inner hourglass must not restore the cursor while the outer one is
            // still alive.
            vm::HourGlass inner;   // nested: the outer one still holds
        }
        EXPECT_EQ(vm::screenCursor(), vm::Cursor::HourGlass);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(vm::screenCursor(), vm::Cursor::Default);
    // When the last hourglass goes, the override is removed entirely rather than set to an arrow.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// Answers the next modal message box by pressing the button `which`.
void pressLater(QMessageBox::StandardButton which, QString *seenText, QString *seenTitle)
{
    // messageBox blocks until the box is answered, so the answer is queued with a zero timer. The
    // timer fires inside the box's own event loop. The pointers are captured by value and must
    // outlive the box.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *seenText = box->text();
        *seenTitle = box->windowTitle();
        ASSERT_NE(box->button(which), nullptr);
        box->button(which)->click();
    });
}

} // namespace

TEST(Dialogs, QtMessageBoxMapsButtonsAndAnswers)
{
    // setDialogs returns the implementation it replaces; passing nullptr installs the Qt dialogs.
    auto recording = vm::setDialogs(nullptr);   // the Qt implementation
    struct Case {
        int flags;
        QMessageBox::StandardButton press;
        int want;
    };
    const Case cases[] = {
        {vm::mb::YesNo | vm::mb::IconQuestion, QMessageBox::No, vm::mb::IdNo},
        {vm::mb::YesNoCancel, QMessageBox::Cancel, vm::mb::IdCancel},
        {vm::mb::OkCancel | vm::mb::IconWarning, QMessageBox::Ok, vm::mb::IdOk},
        {vm::mb::RetryCancel, QMessageBox::Retry, vm::mb::IdRetry},
        {vm::mb::AbortRetryIgnore, QMessageBox::Ignore, vm::mb::IdIgnore},
        {vm::mb::Ok | vm::mb::IconError, QMessageBox::Ok, vm::mb::IdOk},
    };
    for (const Case &c : cases) {
        QString text, title;
        pressLater(c.press, &text, &title);
        // The Windows-1250 text sent in must come back decoded in the box's text.
        EXPECT_EQ(vm::messageBox(vm::text::cp("Biztos?"), "Velmora", c.flags), c.want) << c.flags;
        EXPECT_EQ(text, QString::fromUtf8("Biztos?"));
        EXPECT_EQ(title, "Velmora");
    }
    QString text, title;
    pressLater(QMessageBox::Ok, &text, &title);
    vm::dialogs().showException("'x' is not a valid integer value");
    // The Qt display adds the final full stop to the exception text.
    EXPECT_EQ(text, "'x' is not a valid integer value.");   // the default display adds the full stop
    vm::setDialogs(std::move(recording));
}
