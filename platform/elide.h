#pragma once
// Buttons and labels whose caption comes from the data (a drug's name, a
// TFX group, the page to go back to) and so may be of any length. Their
// caption never widens the window: when it does not fit, a button first
// breaks it onto two lines at a blank (its height for the width says so,
// and layouts give it that height), and only a caption that fits on
// neither is drawn cut with "…". text() still returns the whole caption
// (handlers and tests read it). A button shows its whole caption as its
// tool tip; a label does so while it is cut. An explicit setToolTip() wins.
//
//     QPushButton *b = new ElidingButton(this);      // instead of new QPushButton(this)
//     b->setText(name + " leírásra");
//     QLabel *l = new ElidingLabel(this);            // one-line plain text only
//
// Both ask for the whole caption on one line when there is room (sizeHint)
// and can be squeezed to a few letters (minimumSizeHint). An
// ElidingButton's size policy lets a layout shrink it below its caption's
// width.
//
// elideKeepingFigures() shortens a data text (a package's name) so that
// what tells two of them apart stays: "ATORVASZTATIN-PANNON 20 mg
// filmtabletta 30x" in a narrow column reads "ATORVASZTATIN-PANNON 20 mg …
// 30x", not "ATORVASZTATIN-PANNON 20 mg fil…".

#include <QLabel>
#include <QPushButton>

namespace vm {

// The pixels text takes when drawn in fm, a fraction counted as a whole
// pixel. horizontalAdvance() rounds to the nearest, but Qt lays text out to
// the fraction: a text it puts at exactly a cell's room is cut or wrapped.
int textWidth(const QFontMetrics &fm, const QString &text);

// A caption without its mnemonic markers: "Kö&vetkezo" is "Következo",
// "A&&B" is "A&B".
QString plainCaption(const QString &caption);

// text made to fit width pixels in fm. The words that carry figures (a
// strength, a pack size: "20", "30x", "5x2"), the unit right after a
// figure ("mg", "ml"), the last word and the words before the first
// figure (the name) are kept; the other words go, a run of them at a time
// from the end, each run shown as "…", then a last word without figures.
// When that is not enough the name is cut at its end, and only then is
// the text cut in the middle. A text without figures is cut at its end.
// text itself when it fits.
QString elideKeepingFigures(const QString &text, const QFontMetrics &fm, int width);

// caption on two lines, broken at the blank that makes the longer line
// shortest in fm (mnemonic markers measured as drawn); "" for a caption
// without a blank.
QString twoLineCaption(const QString &caption, const QFontMetrics &fm);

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
    // Two lines' height where the caption must break at that width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The caption as drawn at the current size (mnemonic markers kept; a
    // line break where it is drawn on two lines).
    QString shownText() const;
    // The tool tip shown: the explicit one, else the whole caption.
    QString effectiveToolTip() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int textRoom(int width) const;   // pixels the caption may take at width
    QSize sizeFor(const QString &caption) const;
    // The caption on two lines that fit room (twoLineCaption); "" when
    // they do not.
    QString twoLines(int room) const;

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
