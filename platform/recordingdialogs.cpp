/*
 * Stands in for the dialogs in tests: each call first appends a Shown record to shown, then
 * answers by popping the front of its own queue, or falls back to a fixed answer when that queue
 * is empty.
 */
#include "platform/recordingdialogs.h"

namespace vm {

void RecordingDialogs::showMessage(const QString &text)
{
    shown.push_back({Shown::Message, text, {}, 0});
}

int RecordingDialogs::messageBox(const QString &text, const QString &caption, int flags)
{
    shown.push_back({Shown::Box, text, caption, flags});
    if (boxAnswers.empty())
        return defaultBoxAnswer;
    const int answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

void RecordingDialogs::showException(const QString &message)
{
    shown.push_back({Shown::Exception, message, {}, 0});
}

bool RecordingDialogs::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    shown.push_back({Shown::Input, prompt, caption, 0});
    // An empty queue reports a cancelled query and leaves value as the caller set it.
    if (inputAnswers.empty())
        return false;
    value = inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}

namespace {
// Both file dialogs draw on the one fileAnswers queue in call order, so an open and a save share
// it; an empty queue gives an empty name.
QString nextAnswer(std::deque<QString> &answers)
{
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}
} // namespace

QString RecordingDialogs::openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    // The folder is recorded as the text and the filter is not recorded.
    shown.push_back({Shown::OpenFile, dir, caption, 0});
    return nextAnswer(fileAnswers);
}

QString RecordingDialogs::saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    shown.push_back({Shown::SaveFile, dir, caption, 0});
    return nextAnswer(fileAnswers);
}

QStringList RecordingDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

} // namespace vm
