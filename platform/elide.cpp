#include "platform/elide.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

namespace vm {

namespace {

// A squeezed caption keeps this many letters before its "…".
constexpr int kKeptLetters = 3;

QString shortest(const QString &plain)
{
    return plain.size() <= kKeptLetters + 1 ? plain : plain.left(kKeptLetters) + QChar(0x2026);
}

bool showToolTip(QWidget *w, QEvent *event, const QString &text)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, w);
    return true;
}

} // namespace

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
    // QPushButton will not go below its caption's width; this one may.
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(p);
}

QSize ElidingButton::sizeFor(const QString &caption) const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = caption;
    QSize contents = opt.fontMetrics.size(Qt::TextShowMnemonic, caption);
    contents.setHeight(QPushButton::sizeHint().height());
    if (!icon().isNull())
        contents.rwidth() += iconSize().width() + 4;
    return {style()->sizeFromContents(QStyle::CT_PushButton, &opt, contents, this).width(),
            QPushButton::sizeHint().height()};
}

QSize ElidingButton::minimumSizeHint() const
{
    const QSize whole = QPushButton::sizeHint();
    const QSize small = sizeFor(shortest(plainCaption(text())));
    return {std::min(small.width(), whole.width()), whole.height()};
}

void ElidingButton::reserveRoomFor(const QString &caption)
{
    m_room = caption;
    updateGeometry();
}

QSize ElidingButton::sizeHint() const
{
    const QSize whole = QPushButton::sizeHint();
    return m_room.isEmpty() ? whole : whole.expandedTo(sizeFor(m_room));
}

int ElidingButton::textRoom() const
{
    // What the style puts around a caption: the same button without one.
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    const QSize chrome = style()->sizeFromContents(QStyle::CT_PushButton, &opt, QSize(0, 0), this);
    int room = width() - std::min(chrome.width(), width());
    if (!icon().isNull())
        room -= iconSize().width() + 4;
    return std::max(0, room);
}

QString ElidingButton::shownText() const
{
    const QString caption = text();
    if (fontMetrics().size(Qt::TextShowMnemonic, caption).width() <= textRoom())
        return caption;
    return fontMetrics().elidedText(caption, Qt::ElideRight, textRoom(), Qt::TextShowMnemonic);
}

QString ElidingButton::effectiveToolTip() const
{
    return toolTip().isEmpty() ? plainCaption(text()) : toolTip();
}

void ElidingButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = shownText();
    p.drawControl(QStyle::CE_PushButton, opt);
}

bool ElidingButton::event(QEvent *event)
{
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
