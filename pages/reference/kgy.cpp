/*
 * Builds the public-care certificate into the rich edit and decides when a build happens. A
 * non-spontaneous show calls TabKgyShow, which builds only an unedited text, or in the window asks
 * through KgyLoadClick. m_builtSinceShown ties the show to the focus entering that follows it, so
 * one showing builds at most once; a non-spontaneous hide clears it for the next showing. Build
 * gathers the list file, the INI persons and the date, fills the edit with KgyCertificateLines and
 * marks the text unedited, which is what Edited and MayRebuild later test.
 */
#include "pages/reference/kgy.h"

#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/report.h"
#include "platform/richedit.h"
#include "platform/text.h"
#include "pages/reference/kgylist.h"

#include <QApplication>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

QFont KgyDesignFont()
{
    // The static's initializer runs on the first call only, so the substitution is registered once
    // and later calls just make the font.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)substituted;
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    return f;
}

KgyPage::KgyPage(PageContext ctx, QWidget *parent, KgyPageOptions options)
    : QWidget(parent), KGyRtf(new RichEdit(this)),
      KgyLoad(options.window ? nullptr : new QPushButton(QString::fromUtf8("Listát betölt/frissít"), this)),
      KgyEmptyList(new QPushButton(QString::fromUtf8("Listát kiürít"), this)),
      KgyPrint(new QPushButton(QStringLiteral("Nyomtat"), this)), m_ctx(ctx), m_options(options)
{
    setObjectName(QStringLiteral("KgyPage"));
    KGyRtf->setObjectName(QStringLiteral("KGyRtf"));
    if (KgyLoad)
        KgyLoad->setObjectName(QStringLiteral("KgyLoad"));
    KgyEmptyList->setObjectName(QStringLiteral("KgyEmptyList"));
    KgyPrint->setObjectName(QStringLiteral("KgyPrint"));

    KGyRtf->setLineWrapMode(QTextEdit::NoWrap);
    KGyRtf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KGyRtf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KGyRtf->setTabChangesFocus(false);
    on(KgyEmptyList, &QPushButton::clicked, this, [this](bool) { KgyEmptyListClick(); });
    on(KgyPrint, &QPushButton::clicked, this, [this](bool) { KgyPrintClick(); });

    if (m_options.window) {
        // The text keeps its design font; the selection shows without the focus.
        KGyRtf->setFont(KgyDesignFont());
        KGyRtf->document()->setDefaultFont(KgyDesignFont());
        QPalette keep = KGyRtf->palette();
        // The inactive colour group takes the active highlight colours, so an edit without the
        // focus paints its selection the same way.
        keep.setColor(QPalette::Inactive, QPalette::Highlight, keep.color(QPalette::Active, QPalette::Highlight));
        keep.setColor(QPalette::Inactive, QPalette::HighlightedText,
                      keep.color(QPalette::Active, QPalette::HighlightedText));
        KGyRtf->setPalette(keep);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(KgyEmptyList);
        buttons->addStretch(1);
        buttons->addWidget(KgyPrint);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(KGyRtf, 1);
        layout->addLayout(buttons);
        // The window connects neither KgyLoad nor the enter handler: only showEvent starts its
        // builds.
        return;
    }

    // The olive panel that fills the page.
    setAutoFillBackground(true);
    QPalette olive = palette();
    olive.setColor(QPalette::Window, colors::Olive);
    setPalette(olive);

    auto *buttons = new QVBoxLayout;
    buttons->addSpacing(70);
    buttons->addWidget(KgyLoad);
    buttons->addWidget(KgyEmptyList);
    buttons->addStretch(1);
    buttons->addWidget(KgyPrint);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(KGyRtf, 1);
    layout->addLayout(buttons);

    on(KgyLoad, &QPushButton::clicked, this, [this](bool) { KgyLoadClick(); });
    onEnter(this, [this] { TabKgyEnter(); });
}

// A show of the window system's own (the window restored from the task
// bar) is no entering of the page.
void KgyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        guard([this] { TabKgyShow(); });
}

void KgyPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Only a hide made by the program clears the flag, matching showEvent: a minimize and restore
    // are both spontaneous and leave the text and the flag as they were.
    if (!event->spontaneous())
        m_builtSinceShown = false;
}

void KgyPage::TabKgyShow()
{
    // Set before building, so the focus entering right after this show finds it set and does not
    // call TabKgyShow a second time.
    m_builtSinceShown = true;
    // vmprj keeps an edited text: its button rebuilds it. vm's window has
    // no button, so coming up is its rebuild, asked for as the button's is.
    if (!Edited())
        Build();
    else if (m_options.window)
        KgyLoadClick();
}

// The focus arriving from another control: the certificate is built once
// an entering, which the show has done already.
void KgyPage::TabKgyEnter()
{
    if (!m_builtSinceShown)
        TabKgyShow();
}

void KgyPage::KgyLoadClick()
{
    // MayRebuild asks only when the text was edited; an unedited text is rebuilt without a
    // question.
    if (MayRebuild())
        Build();
}

bool KgyPage::Edited() const { return KGyRtf->document()->isModified(); }

bool KgyPage::MayRebuild()
{
    return !Edited()
           || messageBox(text::cp("Az igazolás szövegét kézzel módosította. Elveti a módosításokat, és újra "
                                  "összeállítja az igazolást?"),
                         text::cp("Közgyógy igazolás"), mb::YesNo | mb::IconQuestion)
                  == mb::IdYes;
}

void KgyPage::Build()
{
    // The page sets Arial 12 and black text on each build; the window keeps the design font its
    // constructor set.
    if (!m_options.window) {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(12);
        KGyRtf->setFont(arial);
        KGyRtf->document()->setDefaultFont(arial);
        QPalette black = KGyRtf->palette();
        black.setColor(QPalette::Text, colors::Black);
        KGyRtf->setPalette(black);
    }

    std::optional<std::vector<std::string>> list;
    // An empty path leaves list as nullopt, like a file that cannot be read: the message shows and
    // the certificate is still built, without drug entries.
    if (const std::string path = GetKgyTxtPath(); !path.empty())
        list = files::readLines(path);
    if (!list)
        showMessage(text::cp("Üres közgyógy lista"));
    const KgyPersons persons = ReadKgyPersons(GetBetegIniPath());
    // A clock given with SetClock wins over the system date.
    const QDate today = m_today ? m_today() : QDate::currentDate();

    {
        const RichEdit::Filling hidden(*KGyRtf);
        KGyRtf->clear();
        for (const std::string &line : KgyCertificateLines(list, persons, today))
            KGyRtf->addLine(line);
        KGyRtf->setCaret(0);
    }
    // The filling's lines are in once it ends: what changes the text after
    // this is the doctor's.
    KGyRtf->document()->setModified(false);
}

void KgyPage::KgyPrintClick()
{
    // A failing print is reported with this message instead of leaving the handler.
    report::explainFailure([this] { report::printDocument(*KGyRtf->document(), QString()); },
                           text::cp("Az igazolás nem lett kinyomtatva."));
}

void KgyPage::KgyEmptyListClick()
{
    // An empty path removes nothing and shows no message; the certificate already shown is not
    // rebuilt.
    if (const std::string path = GetKgyTxtPath(); !path.empty())
        files::removeFile(path);
}

} // namespace vm
