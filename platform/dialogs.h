#pragma once
// Message boxes and the other standard dialogs behind one interface, so that
// tests see every message and answer it (see RecordingDialogs).

#include <QString>
#include <QStringList>
#include <memory>
#include <string>

namespace vm {

// Buttons and icons with the values of the Windows message box.
namespace mb {
enum : int {
    Ok = 0x0, OkCancel = 0x1, AbortRetryIgnore = 0x2, YesNoCancel = 0x3, YesNo = 0x4, RetryCancel = 0x5,
    IconError = 0x10, IconQuestion = 0x20, IconWarning = 0x30, IconInformation = 0x40,
};
enum Result : int { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };
} // namespace mb

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // ShowMessage: the text in a box captioned with the application title.
    virtual void showMessage(const QString &text) = 0;
    // MessageBox: returns one of mb::Result.
    virtual int messageBox(const QString &text, const QString &caption, int flags) = 0;
    // The application's default display of an exception that a handler let
    // through (an error box with the exception's message).
    virtual void showException(const QString &message) = 0;
    // InputQuery: false when cancelled; value holds the start text and the answer.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // File dialogs: empty result when cancelled.
    virtual QString openFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
};

// The dialogs in use; the Qt implementation unless a test installed another.
Dialogs &dialogs();
// Installs d (nullptr: back to the Qt implementation); returns the old one.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d);

// Shortcuts taking Windows-1250 data text.
void showMessage(const std::string &cp1250Text);
int messageBox(const std::string &cp1250Text, const std::string &cp1250Caption, int flags);

} // namespace vm
