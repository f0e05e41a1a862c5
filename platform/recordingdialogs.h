#pragma once
// A Dialogs implementation for tests: records every dialog and answers from
// a queue (or with a default answer when the queue is empty).

#include "platform/dialogs.h"

#include <deque>
#include <vector>

namespace vm {

class RecordingDialogs : public Dialogs {
public:
    struct Shown {
        enum Kind { Message, Box, Exception, Input, OpenFile, SaveFile } kind;
        QString text;      // message text or prompt
        QString caption;
        int flags = 0;
    };

    std::vector<Shown> shown;
    std::deque<int> boxAnswers;         // answers to messageBox, in order
    int defaultBoxAnswer = mb::IdOk;
    std::deque<QString> inputAnswers;   // answers to inputQuery; empty: cancelled
    std::deque<QString> fileAnswers;    // answers to the file dialogs

    void showMessage(const QString &text) override;
    int messageBox(const QString &text, const QString &caption, int flags) override;
    void showException(const QString &message) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;

    // Texts of everything shown, oldest first.
    QStringList texts() const;
    void clear() { shown.clear(); }
};

} // namespace vm
