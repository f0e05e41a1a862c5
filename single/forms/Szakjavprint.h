#pragma once
// The print form of the specialist's recommendation.
// Created at start-up and alive until exit; empty for now.

#include <QWidget>

namespace vm {

class TQRf : public QWidget {
    Q_OBJECT
public:
    explicit TQRf(QWidget *parent = nullptr);
};

} // namespace vm
