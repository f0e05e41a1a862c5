#pragma once
// Buttons and labels whose caption comes from the data (a drug's name, a
// TFX group, the page to go back to) and so may be of any length. Their
// caption never widens the window: when it does not fit, it is drawn cut
// with "…", and text() still returns the whole caption (handlers and
// tests read it). A button shows its whole caption as its tool tip; a
// label does so while it is cut. An explicit setToolTip() wins.
//
//     QPushButton *b = new ElidingButton(this);      // instead of new QPushButton(this)
//     b->setText(name + " leírásra");
//     QLabel *l = new ElidingLabel(this);            // one-line plain text only
//
// Both ask for the whole caption when there is room (sizeHint) and can be
// squeezed to a few letters (minimumSizeHint). An ElidingButton's size
// policy lets a layout shrink it below its caption's width.

#include <QLabel>
#include <QPushButton>

namespace vm {

// A caption without its mnemonic markers: "Kö&vetkezo" is "Következo",
// "A&&B" is "A&B".
QString plainCaption(const QString &caption);

class ElidingButton : public QPushButton {
    Q_OBJECT
public:
    explicit ElidingButton(QWidget *parent = nullptr);
    explicit ElidingButton(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // Asks for the room of caption even while a shorter one is shown, so a
    // button that changes between captions does not move its neighbours.
    void reserveRoomFor(const QString &caption);
    QSize sizeHint() const override;
    // The caption as drawn at the current width (mnemonic markers kept).
    QString shownText() const;
    // The tool tip shown: the explicit one, else the whole caption.
    QString effectiveToolTip() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int textRoom() const;   // pixels the caption may take at the current width
    QSize sizeFor(const QString &caption) const;

    QString m_room;
};

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);
    explicit ElidingLabel(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    QString shownText() const;
    // The explicit tool tip, else the whole text while it is cut, else "".
    QString effectiveToolTip() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace vm
