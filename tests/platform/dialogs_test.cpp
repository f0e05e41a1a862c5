// The message boxes of the Qt dialogs show their texts as they are: a text
// that looks like markup (from a data file, from the network) is not
// rendered as rich text.
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(QtDialogs, MessageBoxesShowPlainText)
{
    const QString markup = "<img src=\"file:///etc/passwd\"><b>www.velmora.hu</b>";
    const std::vector<std::function<void()>> shows = {
        [&] { vm::dialogs().showMessage(markup); },
        [&] { vm::dialogs().messageBox(markup, "Velmora", vm::mb::Ok); },
        [&] { vm::dialogs().showException(markup); },
    };
    auto recording = vm::setDialogs(nullptr);
    for (std::size_t i = 0; i < shows.size(); ++i) {
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                format = box->textFormat();
                text = box->text();
                box->accept();
            }
        });
        shows[i]();
        EXPECT_EQ(format, Qt::PlainText) << i;
        EXPECT_TRUE(text.startsWith(markup)) << i;
    }
    vm::setDialogs(std::move(recording));
}

// A short message's box is wide enough for its title beside the title bar's
// buttons, so that the window manager does not cut it to "V…".
TEST(QtDialogs, AShortMessageKeepsItsTitleWhole)
{
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    const std::vector<std::function<void()>> shows = {
        [] { vm::dialogs().showMessage(QString::fromUtf8("Rövid BNO kód")); },
        [] { vm::dialogs().messageBox("OK", QString::fromUtf8("Velmora adatfrissítés"), vm::mb::Ok); },
        [] { vm::dialogs().showException("x"); },
    };
    auto recording = vm::setDialogs(nullptr);
    for (std::size_t i = 0; i < shows.size(); ++i) {
        int width = 0, needed = -1;
        QTimer::singleShot(0, qApp, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                QFont bold = QApplication::font();
                bold.setBold(true);
                needed = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 120;
                width = box->width();
                box->accept();
            }
        });
        shows[i]();
        EXPECT_GE(width, needed) << i;
    }
    vm::setDialogs(std::move(recording));
    QApplication::setApplicationDisplayName(QString());
}

// Qt's own texts are Hungarian (the test programs load the translation as
// the programs do): a box's standard buttons read Igen, Nem, Mégse, with
// their own Alt keys.
TEST(QtDialogs, StandardButtonsAreHungarian)
{
    auto recording = vm::setDialogs(nullptr);
    QStringList texts;
    QTimer::singleShot(0, qApp, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            for (const auto which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                texts << (box->button(which) ? box->button(which)->text() : QString());
            box->button(QMessageBox::No)->click();
        }
    });
    EXPECT_EQ(vm::dialogs().messageBox(QString::fromUtf8("Biztos?"), "Velmora", vm::mb::YesNoCancel), vm::mb::IdNo);
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("&Igen"), QString::fromUtf8("&Nem"), QString::fromUtf8("Mégse")}));
    vm::setDialogs(std::move(recording));
}

} // namespace
