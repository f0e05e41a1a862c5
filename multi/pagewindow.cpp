/*
 * Implements the page host that builds its page late. The constructor sets the caption and the
 * design geometry over an empty layout with no margins. EnsurePage makes the page once through the
 * subclass's CreatePage and adds it to that layout. setVisible calls EnsurePage before the window
 * shows.
 */
#include "multi/pagewindow.h"

#include <QVBoxLayout>

namespace vm {

PageWindow::PageWindow(PageContext ctx, const char *objectName, const QString &caption, QRect designGeometry,
                       QWidget *parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx)
{
    // The pages get this window's own search cursor, which lives in the window itself.
    m_ctx.OwnSearchPos = &m_searchPos;
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    resize(designGeometry.size());
    move(designGeometry.topLeft());
}

PageContext PageWindow::Context() const
{
    return m_ctx;
}

QWidget *PageWindow::EnsurePage()
{
    if (!m_page) {
        m_page = CreatePage();
        layout()->addWidget(m_page);
    }
    return m_page;
}

void PageWindow::setVisible(bool visible)
{
    // The page is there before the window first shows, so that it shows with it.
    if (visible)
        EnsurePage();
    QWidget::setVisible(visible);
}

void BringToFront(QWidget *window)
{
    // Clears only the minimised bit, so a maximised window stays maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vm
