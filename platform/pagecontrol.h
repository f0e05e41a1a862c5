#pragma once
// A page control (tab widget) whose tabs all stay in sight and never widen
// the window. When the window is too narrow for every caption, only the
// longest captions are shortened, all to the same width, and drawn with
// "…"; short captions stay whole, and a cut caption shows whole as the
// tab's tool tip. tabText() is always the whole caption.
//
//     auto *pages = new PageControl(this);   // instead of new QTabWidget(this)
//     pages->addTab(sheet, caption);

#include <QTabWidget>

namespace vm {

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
};

} // namespace vm
