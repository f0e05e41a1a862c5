/*
 * Shortens texts to fit a width, and supplies a push button and a label that layouts may size
 * below their full caption. elideKeepingFigures drops words by priority so that words with figures
 * survive. ElidingButton measures through the style's push-button sizing and, at each paint,
 * chooses one line, two lines from twoLineCaption, or right elision. Both widgets work out the
 * shown text from their current size on every paint, and answer tooltip events lacking an explicit
 * tooltip themselves.
 */
#include "platform/elide.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// A squeezed caption keeps this many letters before its "…".
constexpr int kKeptLetters = 3;

// Texts of up to kKeptLetters + 1 characters stay whole, since "…" would not shorten them;
// "Delete" becomes "Del…".
QString shortest(const QString &plain)
{
    return plain.size() <= kKeptLetters + 1 ? plain : plain.left(kKeptLetters) + QChar(0x2026);
}

bool showToolTip(QWidget *w, QEvent *event, const QString &text)
{
    // A tooltip event returns true as handled whether it was shown or hidden; an empty text hides
    // any tooltip already up.
    if (event->type() != QEvent::ToolTip)
        return false;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, w);
    return true;
}

bool hasFigure(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// A short word without figures after a figure: "mg", "ml", "mg/ml", "NE".
bool isUnit(const QString &word) { return !word.isEmpty() && word.size() <= 5 && !hasFigure(word); }

} // namespace

int textWidth(const QFontMetrics &fm, const QString &text)
{
    // The fractional advance is rounded up, so a text judged to fit is never wider than the room
    // by part of a pixel.
    return int(std::ceil(QFontMetricsF(fm).horizontalAdvance(text)));
}

QString elideKeepingFigures(const QString &text, const QFontMetrics &fm, int width)
{
    if (textWidth(fm, text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    const QStringList words = text.split(QLatin1Char(' '));
    const auto firstFigure = std::find_if(words.begin(), words.end(), hasFigure) - words.begin();
    // When no word holds a digit there is nothing to protect, so plain right elision is used.
    if (firstFigure == words.size())
        return fm.elidedText(text, Qt::ElideRight, width);

    // Which words stay; the rest may go.
    std::vector<bool> keep(static_cast<std::size_t>(words.size()), false);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Kept: each word before the first figure, each word with a digit, the last word, and a
        // short figure-free word right after a figure word.
        keep[k] = i < firstFigure || hasFigure(words[i]) || i == words.size() - 1 ||
                  (i > 0 && hasFigure(words[i - 1]) && isUnit(words[i]));
    }
    // The runs of words that may go, from the last one back; then a last
    // word without figures (a dosage form after the strength).
    std::vector<bool> gone(keep.size(), false);
    const auto join = [&] {
        QStringList out;
        // Each run of gone words shows as a single "…", so neighbouring dropped runs share one
        // ellipsis.
        for (std::size_t k = 0; k < keep.size(); ++k) {
            if (!gone[k])
                out << words[qsizetype(k)];
            else if (k == 0 || !gone[k - 1])
                out << ellipsis;
        }
        return out;
    };
    QStringList shown = join();
    const auto tooWide = [&] { return textWidth(fm, shown.join(QLatin1Char(' '))) > width; };
    const auto dropRuns = [&] {
        // Worked: in "Foo bar 500 mg coated tablets" only "coated" is unkept; the loop marks it
        // gone, giving "Foo bar 500 mg … tablets", then finds only kept words before it and stops.
        // The second pass, with the last word unkept, gives "Foo bar 500 mg …".
        for (std::size_t end = keep.size(); end > 0 && tooWide();) {
            std::size_t k = end;
            while (k > 0 && keep[k - 1])
                --k;
            if (k == 0)
                break;
            end = k;
            while (end > 0 && !keep[end - 1])
                gone[--end] = true;
            shown = join();
        }
    };
    dropRuns();
    if (tooWide() && !hasFigure(words.last()) && words.size() - 1 > firstFigure) {
        keep.back() = false;
        dropRuns();
    }
    QString reduced = shown.join(QLatin1Char(' '));
    if (textWidth(fm, reduced) <= width)
        return reduced;

    // The name gives way at its end, keeping a few letters.
    const QString name = shown.mid(0, firstFigure).join(QLatin1Char(' '));
    const QString rest = QLatin1Char(' ') + shown.mid(firstFigure).join(QLatin1Char(' '));
    const int nameRoom = width - textWidth(fm, rest);
    if (nameRoom >= textWidth(fm, name.left(3) + ellipsis))
        return fm.elidedText(name, Qt::ElideRight, nameRoom) + rest;
    return fm.elidedText(reduced, Qt::ElideMiddle, width);
}

QString twoLineCaption(const QString &caption, const QFontMetrics &fm)
{
    QString best;
    int bestWidth = 0;
    // Starting from a blank past index 0 skips a leading blank; a caption with no other blank
    // yields an empty result, meaning no two-line form.
    for (qsizetype i = caption.indexOf(QLatin1Char(' ')); i > 0; i = caption.indexOf(QLatin1Char(' '), i + 1)) {
        const QString candidate = caption.left(i) + QLatin1Char('\n') + caption.mid(i + 1);
        const int w = fm.size(Qt::TextShowMnemonic, candidate).width();
        // The narrowest block wins, and a tie keeps the earlier break.
        if (best.isEmpty() || w < bestWidth) {
            best = candidate;
            bestWidth = w;
        }
    }
    return best;
}

QString plainCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;   // "&x" is x underlined, "&&" is a '&'
        out += caption[i];
    }
    return out;
}

// ---- ElidingButton -----------------------------------------------------------

ElidingButton::ElidingButton(QWidget *parent) : ElidingButton(QString(), parent) {}

ElidingButton::ElidingButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // QPushButton will not go below its caption's width; this one may. Its
    // height follows its width (one line or two), so it is not fixed.
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Preferred);
    p.setVerticalPolicy(QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

QSize ElidingButton::sizeFor(const QString &caption) const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = caption;
    // The caption may hold a newline, so size() measures the whole block; an icon adds its width
    // plus 4 pixels and may raise the height.
    QSize contents = opt.fontMetrics.size(Qt::TextShowMnemonic, caption);
    if (!icon().isNull()) {
        contents.rwidth() += iconSize().width() + 4;
        contents.setHeight(std::max(contents.height(), iconSize().height()));
    }
    const QSize s = style()->sizeFromContents(QStyle::CT_PushButton, &opt, contents, this);
    // One line as tall as the plain button; a second line adds its own height.
    return {s.width(), std::max(s.height(), QPushButton::sizeHint().height())};
}

QSize ElidingButton::minimumSizeHint() const
{
    // The minimum width is that of the shortened plain caption, never more than the full hint; the
    // height stays that of one line.
    const QSize whole = QPushButton::sizeHint();
    const QSize small = sizeFor(shortest(plainCaption(text())));
    return {std::min(small.width(), whole.width()), whole.height()};
}

void ElidingButton::reserveRoomFor(const QString &caption)
{
    // A non-empty reserve makes sizeHint at least as large as this caption needs; updateGeometry
    // makes the layout ask again.
    m_room = caption;
    updateGeometry();
}

QSize ElidingButton::sizeHint() const
{
    const QSize whole = QPushButton::sizeHint();
    return m_room.isEmpty() ? whole : whole.expandedTo(sizeFor(m_room));
}

int ElidingButton::textRoom(int width) const
{
    // What the style puts around a caption: the same button without one.
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    // The style's size for an empty text at zero contents is the frame and padding alone; min
    // keeps room at 0 or more before the icon's share is taken.
    const QSize chrome = style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(0, 0), this);
    int room = width - std::min(chrome.width(), width);
    if (!icon().isNull())
        room -= iconSize().width() + 4;
    return std::max(0, room);
}

QString ElidingButton::twoLines(int room) const
{
    // An empty result means there is no blank to break at, or the two-line block is still wider
    // than the room.
    const QString two = twoLineCaption(text(), fontMetrics());
    return fontMetrics().size(Qt::TextShowMnemonic, two).width() <= room ? two : QString();
}

int ElidingButton::heightForWidth(int width) const
{
    const int room = textRoom(width);
    // One line when the caption fits, the taller two-line size when the split fits, else one line
    // that will be elided.
    if (fontMetrics().size(Qt::TextShowMnemonic, text()).width() <= room)
        return QPushButton::sizeHint().height();
    const QString two = twoLines(room);
    return two.isEmpty() ? QPushButton::sizeHint().height() : sizeFor(two).height();
}

QString ElidingButton::shownText() const
{
    const QString caption = text();
    const int room = textRoom(width());
    if (fontMetrics().size(Qt::TextShowMnemonic, caption).width() <= room)
        return caption;
    const QString two = twoLines(room);
    // Two lines are used only when the height actually granted holds them; a button kept at one
    // line's height gets right elision instead.
    if (!two.isEmpty() && sizeFor(two).height() <= height())
        return two;
    return fontMetrics().elidedText(caption, Qt::ElideRight, room, Qt::TextShowMnemonic);
}

QString ElidingButton::effectiveToolTip() const
{
    // The button offers its full plain caption even when nothing is shortened; the label offers
    // its text only when elided.
    return toolTip().isEmpty() ? plainCaption(text()) : toolTip();
}

void ElidingButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The style draws the button as usual, with the computed caption in place of text(), so the
    // stored caption is never changed.
    opt.text = shownText();
    p.drawControl(QStyle::CE_PushButton, opt);
}

bool ElidingButton::event(QEvent *event)
{
    // The event is taken over only when no tooltip was set; otherwise the base class shows the set
    // one.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty())
        return showToolTip(this, event, effectiveToolTip());
    return QPushButton::event(event);
}

// ---- ElidingLabel ------------------------------------------------------------

ElidingLabel::ElidingLabel(QWidget *parent) : ElidingLabel(QString(), parent) {}

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(p);
}

QSize ElidingLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QSize text = fontMetrics().size(Qt::TextSingleLine, QLabel::text());
    // The hint is the full one-line text plus the contents margins and margin() on each side;
    // layouts may still squeeze the label down to minimumSizeHint.
    return {text.width() + m.left() + m.right() + 2 * margin(),
            fontMetrics().height() + m.top() + m.bottom() + 2 * margin()};
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const int text = std::min(fontMetrics().horizontalAdvance(shortest(QLabel::text())),
                              fontMetrics().horizontalAdvance(QLabel::text()));
    return {text + m.left() + m.right() + 2 * margin(), sizeHint().height()};
}

QString ElidingLabel::shownText() const
{
    const int room = std::max(0, contentsRect().width() - 2 * margin());
    // room leaves out margin() on both sides, matching the rectangle paintEvent draws into.
    return fontMetrics().elidedText(text(), Qt::ElideRight, room, Qt::TextSingleLine);
}

QString ElidingLabel::effectiveToolTip() const
{
    if (!toolTip().isEmpty())
        return toolTip();
    return shownText() == text() ? QString() : text();
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The label's alignment, palette and enabled state are kept; only the text is replaced by the
    // elided one.
    style()->drawItemText(&p, r, static_cast<int>(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}

bool ElidingLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty())
        return showToolTip(this, event, effectiveToolTip());
    return QLabel::event(event);
}

} // namespace vm
