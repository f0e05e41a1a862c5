/*
 * Builds the update notice dialog, and the cream background panel that update-check dialogs share.
 * It also turns the notice off in the registry when the user asks. Controls are stacked top to
 * bottom on the panel, and the two labels that take server text elide instead of widening the
 * window. Every close passes through done, which runs FormClose under guard before QDialog closes.
 * So the checkbox counts however the dialog is dismissed.
 */
#include "pages/Msgform.h"

#include "core/regdefaults.h"
#include "platform/elide.h"
#include "platform/events.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

QWidget *AddCreamPanel(QWidget *dialog)
{
    // A zero-margin layout on the dialog lets the panel cover the whole client area, so the cream
    // colour reaches the edges.
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Without autofill the panel's Window colour would not be painted behind its children.
    panel->setAutoFillBackground(true);
    QPalette cream = panel->palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    panel->setPalette(cream);
    outer->addWidget(panel);
    return panel;
}

namespace {

// The server's texts (the page, the date) may be of any length: they are
// cut with "…" rather than widen the window, the whole text as tool tip.
QLabel *addLabel(QWidget *panel, QVBoxLayout *layout, const char *name, bool fromServer = false)
{
    QLabel *label = fromServer ? new ElidingLabel(panel) : new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps server-supplied text from being read as markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    return label;
}

} // namespace

TMsgDlg::TMsgDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MsgDlg"));
    setWindowTitle(QStringLiteral("Új adatbázis elérhető"));
    setModal(false);
    resize(410, 276);

    Panel1 = AddCreamPanel(this);
    auto *layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(40, 20, 40, 16);
    layout->setSpacing(8);
    Label1 = addLabel(Panel1, layout, "Label1");
    // Label2 and Label5 take server text, so they are eliding labels; Label2 is also set italic,
    // 16 pixels high and blue.
    Label2 = addLabel(Panel1, layout, "Label2", true);
    QFont page = Label2->font();
    page.setItalic(true);
    page.setPixelSize(16);
    Label2->setFont(page);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(blue);
    Label3 = addLabel(Panel1, layout, "Label3");
    Label4 = addLabel(Panel1, layout, "Label4");
    Label5 = addLabel(Panel1, layout, "Label5", true);
    layout->addSpacing(8);

    Button1 = new QPushButton(QStringLiteral("&Tovább"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumWidth(75);
    // As the default button, Button1 is pressed by Enter.
    Button1->setDefault(true);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    chbNoUpgMsg = new QCheckBox(QStringLiteral("&Ez az üzenet ne jelenjék meg többet."), Panel1);
    chbNoUpgMsg->setObjectName(QStringLiteral("chbNoUpgMsg"));
    layout->addWidget(chbNoUpgMsg, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // The clicked flag is ignored; close() on a QDialog ends in done, so the checkbox is handled
    // there.
    on(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

void TMsgDlg::Button1Click()
{
    close();
}

void TMsgDlg::done(int r)
{
    // FormClose runs first, inside guard, while the dialog and its checkbox still stand;
    // QDialog::done then hides it.
    guard([this] { FormClose(); });
    QDialog::done(r);
}

void TMsgDlg::FormClose()
{
    // Unchecked, nothing is written, so an earlier registry setting stays as it was.
    if (!chbNoUpgMsg->isChecked())
        return;
    // The current user's root is chosen before the key is opened, so the setting is per user.
    const std::string key = RegKey("UpgShow");
    Registry reg;
    reg.setRootKeyCurrentUser();
    reg.openKey(key, false);
    reg.writeBool(key, false);
}

} // namespace vm
