#pragma once
// The notice window of the update check: where a newer drug database can be
// had and its closing date. Not modal; the multi-window program fills and
// shows it, the single-window program creates it and never shows it.
// Created at start-up, shown and hidden, alive until exit.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vm {

class TMsgDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMsgDlg(QWidget *parent = nullptr);

    // Handlers.
    void Button1Click();
    // Every way of closing runs it: with the box checked the notice is
    // turned off ("UpgShow" no); unchecked it changes nothing.
    void FormClose();

    // Every way of closing the window ends here.
    void done(int r) override;

    // Controls. The labels show text as it is: never as rich text, since
    // the update server's texts go into them.
    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QPushButton *Button1;
    QCheckBox *chbNoUpgMsg;
};

// The cream-coloured panel that fills a dialog of the update check; the
// dialog's controls go on it.
QWidget *AddCreamPanel(QWidget *dialog);

} // namespace vm
