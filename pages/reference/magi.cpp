#include "pages/reference/magi.h"

#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/itemviews.h"
#include "platform/simplecombo.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "pages/rp/rpitem.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace vm {

namespace {

const char *const kListFile = "MagiList.txt";

void sortNames(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), text::sortedListBefore);
}

std::string memoBytes(const QPlainTextEdit *memo, bool *ok)
{
    // A memo saves its lines each ended by CR LF.
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    std::string out;
    for (const QString &line : lines) {
        bool lineOk = true;
        out += text::toCp1250(line, &lineOk) + "\r\n";
        *ok = *ok && lineOk;
    }
    return out;
}

} // namespace

std::string MagiNameFault(const std::string &name)
{
    if (name.empty())
        return text::cp("Adja meg a recept nevét!");
    const std::string prefix = text::cp("A „") + name + text::cp("” név nem lehet recept neve: ");
    if (name == "." || name.find("..") != std::string::npos || name.find_first_of("/\\") != std::string::npos)
        return prefix + text::cp("nem lehet benne / vagy \\ jel, sem két egymást követő pont.");
    for (unsigned char c : name) {
        if (c < 0x20 || std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return prefix + text::cp("nem lehet benne a <>:\"|?* jelek egyike, sem vezérlőkarakter.");
    }
    if (text::equalsNoCase(name, kListFile))
        return prefix + text::cp("ez a receptlista fájljának neve.");
    if (text::fromCp1250(name).toUtf8().size() > NAME_MAX)
        return prefix + text::cp("túl hosszú.");
    return {};
}

std::string GetMagiDir()
{
    return profile::getString(GetIniPath(), kVmIniSection, "PathToUpdate", "") + "magi\\";
}

std::string MagiPath(const std::string &dir, const std::string &name)
{
    return text::fromCp1250(dir + name).toStdString();
}

MagiPage::MagiPage(PageContext ctx, QWidget *parent)
    : QWidget(parent), MagiList(new SimpleCombo(this)),
      MagiAdd(new QPushButton(QString::fromUtf8("Hozzáad"), this)),
      MagiDel(new QPushButton(QString::fromUtf8("Töröl"), this)),
      MagiMod(new QPushButton(QString::fromUtf8("Módosít"), this)), MagiTxt(new QPlainTextEdit(this)),
      GoToRpTabMagi(new QPushButton(QStringLiteral("GoToRpTabMagi"), this)), m_ctx(ctx)
{
    setObjectName(QStringLiteral("MagiPage"));
    MagiList->setObjectName(QStringLiteral("MagiList"));
    MagiAdd->setObjectName(QStringLiteral("MagiAdd"));
    MagiDel->setObjectName(QStringLiteral("MagiDel"));
    MagiMod->setObjectName(QStringLiteral("MagiMod"));
    MagiTxt->setObjectName(QStringLiteral("MagiTxt"));
    GoToRpTabMagi->setObjectName(QStringLiteral("GoToRpTabMagi"));

    MagiTxt->setLineWrapMode(QPlainTextEdit::NoWrap);
    MagiTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MagiTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MagiTxt->setContextMenuPolicy(Qt::NoContextMenu);
    MagiTxt->viewport()->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(MagiAdd);
    buttons->addWidget(MagiDel);
    buttons->addWidget(MagiMod);
    buttons->addStretch(1);
    buttons->addWidget(GoToRpTabMagi);
    auto *rightPane = new QWidget(this);
    auto *right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(MagiTxt, 1);
    right->addLayout(buttons);
    auto *split = new SettingsSplitter(QStringLiteral("TabMagi"), Qt::Horizontal, this);
    split->addWidget(MagiList);
    split->addWidget(rightPane);
    split->setDefaultSizes({300});
    showCutTextToolTips(MagiList->list());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    on(MagiList, &SimpleCombo::itemIndexChanged, this, [this](int) { MagiListSelect(); });
    on(MagiAdd, &QPushButton::clicked, this, [this](bool) { MagiAddClick(); });
    on(MagiDel, &QPushButton::clicked, this, [this](bool) { MagiDelClick(); });
    on(MagiMod, &QPushButton::clicked, this, [this](bool) { MagiModClick(); });
    on(GoToRpTabMagi, &QPushButton::clicked, this, [this](bool) { GoToRpTabMagiClick(); });
}

void MagiPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guard([this] { TabMagiShow(); });
}

bool MagiPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MagiTxt->viewport() && event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        guard([&] { MagiTxtMouseDown(button); });
    }
    return QWidget::eventFilter(watched, event);
}

void MagiPage::TabMagiShow()
{
    if (PageInited)
        return;
    MagiDir = GetMagiDir();
    const std::string list = MagiPath(MagiDir, kListFile);
    if (!files::exists(list)) {
        std::string error;
        if (!files::createDirectory(MagiPath(MagiDir, ""), &error) || !files::replaceFile(list, "", &error))
            throw FileOpenError(error);
        MagiList->setItems({});
    } else {
        QStringList items;
        for (const std::string &n : files::loadLines(list))
            items << text::fromCp1250(n);
        setNames(items, {});
    }
    PageInited = true;
}

void MagiPage::setNames(const QStringList &names, const QString &select)
{
    QStringList sorted = names;
    sortNames(sorted);
    const QString typed = MagiList->text();
    const QSignalBlocker quiet(MagiList);
    MagiList->setItems(sorted);
    MagiList->edit()->setText(typed);
    if (!select.isNull())
        MagiList->setItemIndex(static_cast<int>(sorted.indexOf(select)));
}

int MagiPage::find(const QString &name) const
{
    const std::string n = text::toCp1250(name);
    for (int i = 0; i < MagiList->count(); ++i)
        if (text::equalsNoCase(text::toCp1250(MagiList->itemText(i)), n))
            return i;
    return -1;
}

bool MagiPage::checkName(const std::string &name)
{
    const std::string fault = MagiNameFault(name);
    if (!fault.empty())
        showMessage(fault);
    return fault.empty();
}

bool MagiPage::saveList(const QStringList &names)
{
    std::string bytes;
    for (const QString &n : names)
        bytes += text::toCp1250(n) + "\r\n";
    std::string error;
    if (files::replaceFile(MagiPath(MagiDir, kListFile), bytes, &error))
        return true;
    showMessage(text::cp("A receptlista nem menthető: ") + error);
    return false;
}

bool MagiPage::saveRecipe(const std::string &name)
{
    bool ok = true;
    const std::string bytes = memoBytes(MagiTxt, &ok);
    if (!ok) {
        showMessage(text::cp("A recept szövegében olyan karakter áll, amely nem menthető; "
                             "a recept nem került mentésre."));
        return false;
    }
    std::string error;
    if (files::replaceFile(MagiPath(MagiDir, name), bytes, &error))
        return true;
    showMessage(text::cp("A recept nem menthető: ") + error);
    return false;
}

void MagiPage::MagiListSelect()
{
    const int i = MagiList->itemIndex();
    if (i < 0)
        return;
    const std::string name = text::toCp1250(MagiList->itemText(i));
    if (!checkName(name))
        return;
    const auto lines = files::readLines(MagiPath(MagiDir, name));
    if (!lines)
        return;   // no file yet: the memo keeps its text
    QStringList text;
    for (const std::string &l : *lines)
        text << text::fromCp1250(l);
    MagiTxt->setPlainText(text.join(QLatin1Char('\n')));
}

void MagiPage::MagiAddClick()
{
    const QString name = MagiList->text();
    const std::string bytes = text::toCp1250(name);
    if (!checkName(bytes))
        return;
    if (find(name) >= 0) {
        showMessage(text::cp("Ilyen nevű recept már van a listán: ") + bytes);
        return;
    }
    // The file first: a list entry never names a recipe that was not saved.
    if (!saveRecipe(bytes))
        return;
    QStringList names = MagiList->items();
    names << name;
    sortNames(names);
    if (!saveList(names))
        return;
    setNames(names, name);
}

void MagiPage::MagiDelClick()
{
    const int i = MagiList->itemIndex();
    if (i < 0)
        return;
    const QString name = MagiList->itemText(i);
    QStringList names = MagiList->items();
    names.removeAt(i);
    if (!saveList(names))
        return;
    setNames(names, {});
    const std::string bytes = text::toCp1250(name);
    if (!checkName(bytes))
        return;
    std::string error;
    if (!files::removeFile(MagiPath(MagiDir, bytes), &error))
        showMessage(text::cp("A recept fájlja nem törölhető: ") + error);
}

void MagiPage::MagiModClick()
{
    const int i = find(MagiList->text());
    if (i < 0) {
        showMessage(text::cp("Ez a recept nincs a listán; új receptet a Hozzáad gombbal lehet felvenni."));
        return;
    }
    const std::string name = text::toCp1250(MagiList->itemText(i));
    if (checkName(name))
        saveRecipe(name);
}

void MagiPage::MagiTxtMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        GoToRpTabMagiClick();
}

void MagiPage::GoToRpTabMagiClick()
{
    if (MagiList->itemIndex() < 0)
        return;
    RpItem item;
    item.kind = rikMagi;
    item.name = text::toCp1250(MagiList->text());
    item.tttCode = "999999999";
    // The memo's whole text, its lines joined by CR LF.
    item.extraText = text::toCp1250(MagiTxt->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    item.daysPerPackage = "";
    m_ctx.nav.SendToRp(this, item);
}

} // namespace vm
