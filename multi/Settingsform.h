#pragma once
// The settings dialog of the update check: whether it runs at start, the
// proxy it goes through, whether its notice pops up, and a test run with a
// log of the request's events. The settings are loaded every time the
// dialog is shown and saved on every way of closing it.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class TMain;

class TVmSettings : public QDialog {
    Q_OBJECT
public:
    explicit TVmSettings(TMain &main, QWidget *parent = nullptr);

    // Handlers.
    void FormShow();
    // Saves; false when the save was refused or failed, and the dialog stays.
    bool FormClose();
    void CloseSettingsClick();
    void SettingsQuitClick();
    void HttpChkClick();
    // Writes the four settings into their existing keys. A proxy port that
    // is not a whole number from 1 to 65535 while a proxy is set is refused
    // with a message and nothing is written: false.
    bool WriteSettingsToReg();

    // Every way of closing ends here; a refused save keeps the dialog open.
    void done(int r) override;

    // Controls.
    QWidget *Panel1;
    QCheckBox *WebChk;
    QGroupBox *GroupBox1;
    QLabel *Label1, *Port;
    QLineEdit *HttpProxy, *HttpProxyPort;
    QCheckBox *chbUpgShow2;
    QPushButton *CloseSettings;
    QGroupBox *GroupBox2;
    QPushButton *HttpChk;
    QPlainTextEdit *ChkMemo;
    QPushButton *SettingsQuit;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TMain &m_main;
};

} // namespace vm
