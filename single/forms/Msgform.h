#pragma once
// The notice dialog of the update check. The single-window program
// creates it but never fills or shows it.
// Created at start-up and alive until exit; empty for now.

#include <QDialog>

namespace vm {

class TMsgDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMsgDlg(QWidget *parent = nullptr);
};

} // namespace vm
