#pragma once
// The prescription print form, old layout.
// Created at start-up and alive until exit; empty for now.

#include <QWidget>

namespace vm {

class TRp2 : public QWidget {
    Q_OBJECT
public:
    explicit TRp2(QWidget *parent = nullptr);
};

} // namespace vm
