#include "platform/dialogs.h"

#include "platform/text.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>
#include <utility>
#include <vector>

namespace vm {

namespace {

constexpr int kTitleBarRoom = 160;   // the title bar's icon and buttons, in pixels

bool haveGui()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

QString appTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Without a GUI (a command-line tool, a test without QApplication) a
// message goes to stderr rather than nowhere.
void printMessage(const QString &caption, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
}

// "Text files (*.txt)|*.txt|All files|*.*" -> "Text files (*.txt);;All files (*)".
QString qtFilter(const QString &filter)
{
    if (!filter.contains('|'))
        return filter;
    const QStringList parts = filter.split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ').replace("*.*", "*");
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

// A window manager cuts the title of a narrow box down to "V…": a short
// message gets a box wide enough for its title, the title bar's buttons
// and icon beside it (measured in a bold font, as title bars mostly are).
void fitTitle(QMessageBox &box)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// Texts are always shown as they are, never as rich text: some come from
// data files or from the network.
class QtDialogs : public Dialogs {
public:
    void showMessage(const QString &text) override
    {
        if (!haveGui())
            return printMessage(appTitle(), text);
        QMessageBox box(QMessageBox::NoIcon, appTitle(), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        fitTitle(box);
        box.exec();
    }

    int messageBox(const QString &text, const QString &caption, int flags) override
    {
        if (!haveGui()) {
            printMessage(caption, text);
            return mb::IdCancel;
        }
        QMessageBox box;
        box.setWindowTitle(caption);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (flags & 0xF0) {
        case mb::IconError: box.setIcon(QMessageBox::Critical); break;
        case mb::IconQuestion: box.setIcon(QMessageBox::Question); break;
        case mb::IconWarning: box.setIcon(QMessageBox::Warning); break;
        case mb::IconInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct Button { QMessageBox::StandardButton qt; int result; };
        std::vector<Button> buttons;
        switch (flags & 0x0F) {
        case mb::OkCancel: buttons = {{QMessageBox::Ok, mb::IdOk}, {QMessageBox::Cancel, mb::IdCancel}}; break;
        case mb::AbortRetryIgnore:
            buttons = {{QMessageBox::Abort, mb::IdAbort}, {QMessageBox::Retry, mb::IdRetry}, {QMessageBox::Ignore, mb::IdIgnore}};
            break;
        case mb::YesNoCancel:
            buttons = {{QMessageBox::Yes, mb::IdYes}, {QMessageBox::No, mb::IdNo}, {QMessageBox::Cancel, mb::IdCancel}};
            break;
        case mb::YesNo: buttons = {{QMessageBox::Yes, mb::IdYes}, {QMessageBox::No, mb::IdNo}}; break;
        case mb::RetryCancel: buttons = {{QMessageBox::Retry, mb::IdRetry}, {QMessageBox::Cancel, mb::IdCancel}}; break;
        default: buttons = {{QMessageBox::Ok, mb::IdOk}}; break;
        }
        QMessageBox::StandardButtons set;
        for (const Button &b : buttons)
            set |= b.qt;
        box.setStandardButtons(set);
        box.setDefaultButton(buttons.front().qt);   // the first button, as on Windows
        // Closing the box counts as Cancel where there is one, else as the
        // only sensible answer (Ok or No).
        const int closed = (flags & 0x0F) == mb::YesNo ? mb::IdNo
                           : (flags & 0x0F) == mb::AbortRetryIgnore ? mb::IdAbort
                           : set.testFlag(QMessageBox::Cancel) ? mb::IdCancel : mb::IdOk;
        fitTitle(box);
        const int pressed = box.exec();
        for (const Button &b : buttons)
            if (pressed == b.qt)
                return b.result;
        return closed;
    }

    void showException(const QString &message) override
    {
        // The default display ends the message with a full stop.
        QString text = message;
        if (!text.isEmpty() && text.back() > QChar('.'))
            text += '.';
        if (!haveGui())
            return printMessage(appTitle(), text);
        QMessageBox box(QMessageBox::Critical, appTitle(), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        fitTitle(box);
        box.exec();
    }

    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        if (!haveGui())
            return false;
        bool ok = false;
        const QString answer = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                     QLineEdit::Normal, value, &ok);
        if (ok)
            value = answer;
        return ok;
    }

    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        if (!haveGui())
            return {};
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, qtFilter(filter));
    }

    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        if (!haveGui())
            return {};
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, qtFilter(filter));
    }
};

std::unique_ptr<Dialogs> &installed()
{
    static std::unique_ptr<Dialogs> d;
    return d;
}

} // namespace

Dialogs &dialogs()
{
    if (auto &d = installed())
        return *d;
    static QtDialogs qt;
    return qt;
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> d)
{
    return std::exchange(installed(), std::move(d));
}

void showMessage(const std::string &cp1250Text)
{
    dialogs().showMessage(text::fromCp1250(cp1250Text));
}

int messageBox(const std::string &cp1250Text, const std::string &cp1250Caption, int flags)
{
    return dialogs().messageBox(text::fromCp1250(cp1250Text), text::fromCp1250(cp1250Caption), flags);
}

} // namespace vm
