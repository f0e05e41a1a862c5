#pragma once
// Tab in the multi-line fields of a window or page: every one that can be
// typed into lets Tab move the focus on and keeps its text, except the
// certificate's text (KGyRtf), which takes the TAB.

#include "support/keys.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace vmtest {

// Checks the shown, editable multi-line fields inside area by key events;
// returns their object names.
inline QStringList tabThroughMultiLineFields(QWidget *area)
{
    QStringList seen;
    for (QWidget *field : area->findChildren<QWidget *>()) {
        auto *plain = qobject_cast<QPlainTextEdit *>(field);
        auto *rich = qobject_cast<QTextEdit *>(field);
        if ((!plain && !rich) || !field->isVisible() || (plain ? plain->isReadOnly() : rich->isReadOnly()))
            continue;
        SCOPED_TRACE(field->objectName().toStdString());
        seen << field->objectName();
        activate(field->window());
        field->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(focused(), field);
        const auto text = [&] { return plain ? plain->toPlainText() : rich->toPlainText(); };
        const QString before = text();
        tab();
        if (field->objectName() == QLatin1String("KGyRtf")) {
            EXPECT_EQ(focused(), field);
            EXPECT_TRUE(text().contains(QLatin1Char('\t')));
        } else {
            EXPECT_NE(focused(), field);
            EXPECT_EQ(text(), before);
        }
    }
    return seen;
}

} // namespace vmtest
