#pragma once
// The prescription print form, new layout.
// Created at start-up and alive until exit; empty for now.

#include <QWidget>

namespace vm {

class TRp3 : public QWidget {
    Q_OBJECT
public:
    explicit TRp3(QWidget *parent = nullptr);
};

} // namespace vm
