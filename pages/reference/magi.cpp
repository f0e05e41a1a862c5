#include "pages/reference/magi.h"

#include "core/paths.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/itemviews.h"
#include "platform/keyboard.h"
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
#include <cerrno>
#include <climits>

namespace vm {

namespace {

const char *const kListFile = "MagiList.txt";
const char *const kNotListed = "Ez a recept nincs a listán; új receptet a Hozzáad gombbal lehet felvenni.";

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

// The files of the names on the list, which no clean-up of the folder may
// take: a recipe may be called ".a.b12cde", the very shape of a temporary
// of "a". File names are the names' UTF-8, matched without regard to case
// as the folder's files are.
files::KeepNames Listed(const QStringList &names)
{
    return [names](std::string_view entry) {
        const QString name = QString::fromUtf8(entry.data(), qsizetype(entry.size()));
        return std::any_of(names.begin(), names.end(),
                           [&name](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    };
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

std::optional<QStringList> MagiFolder::Names(std::string *error) const
{
    const std::string path = MagiPath(m_dir, kListFile);
    errno = 0;
    const auto lines = files::readLines(path);
    if (!lines) {
        *error = text::cp("A receptlista nem olvasható: ") + files::openFailureText(path);
        return std::nullopt;
    }
    QStringList names;
    for (const std::string &n : *lines)
        names << text::fromCp1250(n);
    if (m_order == Order::Sorted)
        sortNames(names);
    return names;
}

bool MagiFolder::Write(const QStringList &names, const QStringList &kept, std::string *error) const
{
    std::string bytes;
    for (const QString &n : names)
        bytes += text::toCp1250(n) + "\r\n";
    std::string why;
    if (files::replaceFile(MagiPath(m_dir, kListFile), bytes, &why, Listed(kept)))
        return true;
    *error = text::cp("A receptlista nem menthető: ") + why;
    return false;
}

template <typename Change>
MagiFolder::Result MagiFolder::Locked(QStringList &names, std::string *error, Change change)
{
    const std::string folder = files::resolve(MagiPath(m_dir, ""));
    const files::ExclusiveLock lock(folder, files::ExclusiveLock::Folder);
    if (!lock.locked()) {
        *error = text::cp("A receptlista nem módosítható: ") + lock.error();
        return Result::Failed;
    }
    std::optional<QStringList> fresh = Names(error);
    if (!fresh)
        return Result::Failed;
    names = std::move(*fresh);
    // Every change clears what writes killed on the way left in the folder,
    // the temporaries of every file, not just of the one it writes.
    files::removeStaleTemporaries(folder, Listed(names));
    return change();
}

bool MagiFolder::Create(std::string *error)
{
    std::string why;
    if (!files::createDirectory(MagiPath(m_dir, ""), &why)) {
        *error = why;
        return false;
    }
    const files::ExclusiveLock lock(files::resolve(MagiPath(m_dir, "")), files::ExclusiveLock::Folder);
    // The other program may have made the list meanwhile.
    const std::string list = MagiPath(m_dir, kListFile);
    if (!lock.locked() || files::exists(list))
        return true;
    return files::replaceFile(list, "", error);
}

MagiFolder::Result MagiFolder::Add(const std::string &name, const std::string &recipe, QStringList &names,
                                   std::string *error)
{
    return Locked(names, error, [&] {
        for (const QString &n : names)
            if (text::equalsNoCase(text::toCp1250(n), name))
                return Result::OnTheList;
        // A list that cannot take the name leaves no recipe file behind.
        std::string why;
        if (!files::checkWritable(MagiPath(m_dir, kListFile), &why)) {
            *error = text::cp("A receptlista nem menthető: ") + why;
            return Result::Failed;
        }
        // A file of the name that no list names (a write killed before the
        // list) is simply replaced.
        if (!files::replaceFile(MagiPath(m_dir, name), recipe, &why, Listed(names))) {
            *error = text::cp("A recept nem menthető: ") + why;
            return Result::Failed;
        }
        QStringList next = names;
        next << text::fromCp1250(name);
        if (m_order == Order::Sorted)
            sortNames(next);
        if (!Write(next, next, error))
            return Result::Failed;
        names = next;
        return Result::Done;
    });
}

MagiFolder::Result MagiFolder::Delete(const std::string &name, QStringList &names, std::string *error)
{
    return Locked(names, error, [&] {
        const QString n = text::fromCp1250(name);
        if (const qsizetype at = names.indexOf(n); at >= 0) {
            QStringList next = names;
            next.removeAt(at);
            if (!Write(next, names, error))
                return Result::Failed;
            names = next;
        }
        // A name that cannot be a file name in the folder names no file of it.
        // Files are found without regard to case: the file stays while any
        // entry names it, in whatever letters (the other program may have
        // added the name again meanwhile).
        if (names.contains(n, Qt::CaseInsensitive) || !MagiNameFault(name).empty())
            return Result::Done;
        std::string why;
        if (!files::removeFile(MagiPath(m_dir, name), &why)) {
            *error = text::cp("A recept fájlja nem törölhető: ") + why;
            return Result::Failed;
        }
        return Result::Done;
    });
}

MagiFolder::Result MagiFolder::Save(const std::string &name, const std::string &recipe, QStringList &names,
                                    std::string *error)
{
    return Locked(names, error, [&] {
        for (const QString &n : names) {
            const std::string listed = text::toCp1250(n);
            if (!text::equalsNoCase(listed, name) || !MagiNameFault(listed).empty())
                continue;
            std::string why;
            if (files::replaceFile(MagiPath(m_dir, listed), recipe, &why, Listed(names)))
                return Result::Done;
            *error = text::cp("A recept nem menthető: ") + why;
            return Result::Failed;
        }
        return Result::NotOnTheList;
    });
}

MagiPage::MagiPage(PageContext ctx, QWidget *parent, MagiPageOptions options)
    : QWidget(parent), MagiList(new SimpleCombo(this)),
      MagiAdd(new QPushButton(QString::fromUtf8("Hozzáad"), this)),
      MagiDel(new QPushButton(QString::fromUtf8("Töröl"), this)),
      MagiMod(new QPushButton(QString::fromUtf8("Módosít"), this)), MagiTxt(new QPlainTextEdit(this)),
      GoToRpTabMagi(new QPushButton(QStringLiteral("GoToRpTabMagi"), this)), m_ctx(ctx),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("MagiPage"));
    MagiList->setObjectName(QStringLiteral("MagiList"));
    MagiAdd->setObjectName(QStringLiteral("MagiAdd"));
    MagiDel->setObjectName(QStringLiteral("MagiDel"));
    MagiMod->setObjectName(QStringLiteral("MagiMod"));
    MagiTxt->setObjectName(QStringLiteral("MagiTxt"));
    GoToRpTabMagi->setObjectName(QStringLiteral("GoToRpTabMagi"));
    GoToRpTabMagi->setVisible(m_options.sendButton);
    if (!m_options.startText.isEmpty())
        MagiList->edit()->setText(m_options.startText);

    MagiTxt->setLineWrapMode(QPlainTextEdit::NoWrap);
    MagiTxt->setTabChangesFocus(true);   // a TAB has no place in a recipe file
    MagiTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MagiTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MagiTxt->setContextMenuPolicy(Qt::NoContextMenu);
    MagiTxt->viewport()->installEventFilter(this);
    onMenuKey(MagiTxt, [this] { MagiTxtMouseDown(Qt::RightButton); });
    // From the recipes to their text, then to the buttons below it.
    setTabOrder(MagiList, MagiTxt);
    QWidget *order[] = {MagiTxt, MagiAdd, MagiDel, MagiMod, GoToRpTabMagi};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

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
    if (m_options.loadAtCreation) {
        // Once: a folder that could not be read leaves the list empty.
        guard([this] { TabMagiShow(); });
        PageInited = true;
    }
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

MagiFolder MagiPage::folder() const { return MagiFolder(MagiDir, m_options.order); }

void MagiPage::TabMagiShow()
{
    if (PageInited)
        return;
    MagiDir = GetMagiDir();
    std::string error;
    if (!files::exists(MagiPath(MagiDir, kListFile)) && !folder().Create(&error))
        throw FileOpenError(error);
    const std::optional<QStringList> names = folder().Names(&error);
    if (!names)
        throw FileOpenError(error);
    setNames(*names, {});
    PageInited = true;
}

void MagiPage::setNames(const QStringList &names, const QString &select)
{
    const QString typed = MagiList->text();
    const QSignalBlocker quiet(MagiList);
    MagiList->setItems(names);
    MagiList->edit()->setText(typed);
    if (!select.isNull())
        MagiList->setItemIndex(static_cast<int>(names.indexOf(select)));
}

void MagiPage::showNames(MagiFolder::Result result, const QStringList &names, const std::string &error)
{
    // The list as it stands on disk, with the other program's changes; the
    // chosen recipe stays chosen while it is there.
    const int i = MagiList->itemIndex();
    setNames(names, i >= 0 ? MagiList->itemText(i) : QString());
    if (result == MagiFolder::Result::Failed)
        showMessage(error);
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

bool MagiPage::recipeBytes(std::string &bytes)
{
    bool ok = true;
    bytes = memoBytes(MagiTxt, &ok);
    if (!ok)
        showMessage(text::cp("A recept szövegében olyan karakter áll, amely nem menthető; "
                             "a recept nem került mentésre."));
    return ok;
}

void MagiPage::MagiListSelect()
{
    const int i = MagiList->itemIndex();
    if (i < 0)
        return;
    const std::string name = text::toCp1250(MagiList->itemText(i));
    if (!checkName(name)) {
        recipeNotLoaded(name);
        return;
    }
    const std::string path = MagiPath(MagiDir, name);
    errno = 0;
    const auto lines = files::readLines(path);
    if (!lines) {
        const std::string why = files::openFailureText(path);
        recipeNotLoaded(name);
        if (files::exists(path))
            showMessage(text::cp("A „") + name + text::cp("” recept nem olvasható: ") + why);
        return;
    }
    QStringList text;
    for (const std::string &l : *lines)
        text << text::fromCp1250(l);
    MagiTxt->setPlainText(text.join(QLatin1Char('\n')));
    m_textOf = MagiList->itemText(i);
}

void MagiPage::recipeNotLoaded(const std::string &name)
{
    // Keeping the text would put the recipe chosen before under this name.
    MagiTxt->clear();
    m_textOf = QString();
    if (!MagiNameFault(name).empty() || files::exists(MagiPath(MagiDir, name)))
        return;
    // Deleted meanwhile, most likely by the other program: the list as it
    // stands on disk, the name still chosen if it is still on it, else no
    // name left in the line to go to the prescription without its text.
    std::string error;
    const std::optional<QStringList> names = folder().Names(&error);
    if (names) {
        setNames(*names, text::fromCp1250(name));
        if (MagiList->itemIndex() < 0)
            MagiList->edit()->clear();
    }
    showMessage(text::cp("A „") + name + text::cp("” recept már nem létezik, a szövege nem tölthető be. ")
                + (names ? text::cp("A receptek listája újra betöltődött.") : error));
}

bool MagiPage::holdsTextOf(const QString &name) const
{
    return !m_textOf.isNull() && text::equalsNoCase(text::toCp1250(m_textOf), text::toCp1250(name));
}

void MagiPage::MagiAddClick()
{
    const QString name = MagiList->text();
    const std::string bytes = text::toCp1250(name);
    std::string recipe;
    if (!checkName(bytes) || !recipeBytes(recipe))
        return;
    QStringList names = MagiList->items();
    std::string error;
    const MagiFolder::Result result = folder().Add(bytes, recipe, names, &error);
    if (result == MagiFolder::Result::Done) {
        setNames(names, name);
        m_textOf = name;
        return;
    }
    showNames(result, names, error);
    if (result == MagiFolder::Result::OnTheList)
        showMessage(text::cp("Ilyen nevű recept már van a listán: ") + bytes);
}

void MagiPage::MagiDelClick()
{
    // The recipe named in the edit line goes, never a row that the typing
    // left highlighted for a name it only begins.
    if (MagiList->text().isEmpty())
        return;
    const int i = find(MagiList->text());
    if (i < 0) {
        showMessage(text::cp("Ilyen nevű recept nincs a listán, nincs mit törölni: ")
                    + text::toCp1250(MagiList->text()));
        return;
    }
    const std::string name = text::toCp1250(MagiList->itemText(i));
    QStringList names = MagiList->items();
    std::string error;
    const MagiFolder::Result result = folder().Delete(name, names, &error);
    setNames(names, {});
    if (result == MagiFolder::Result::Failed)
        showMessage(error);
    else
        checkName(name);   // a name that names no file here is only taken off the list
}

void MagiPage::MagiModClick()
{
    const int i = find(MagiList->text());
    if (i < 0) {
        showMessage(text::cp(kNotListed));
        return;
    }
    const std::string name = text::toCp1250(MagiList->itemText(i));
    std::string recipe;
    if (!checkName(name) || !recipeBytes(recipe))
        return;
    QStringList names = MagiList->items();
    std::string error;
    const MagiFolder::Result result = folder().Save(name, recipe, names, &error);
    if (result == MagiFolder::Result::Done)
        m_textOf = MagiList->itemText(i);
    showNames(result, names, error);
    if (result == MagiFolder::Result::NotOnTheList)
        showMessage(text::cp(kNotListed));
}

void MagiPage::MagiTxtMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        GoToRpTabMagiClick();
}

void MagiPage::GoToRpTabMagiClick()
{
    if (m_options.sendButton && MagiList->itemIndex() < 0)
        return;
    // A name goes with a text of its own: a recipe of the list only with
    // the text loaded (or saved) for it, a new name not with a recipe's.
    const QString name = MagiList->text();
    if ((find(name) >= 0 || !m_textOf.isNull()) && !holdsTextOf(name)) {
        showMessage(text::cp("A recept szövege nem a(z) „") + text::toCp1250(name)
                    + text::cp("” recepté: válassza ki a receptet a listából, vagy vegye fel új receptként "
                               "a Hozzáad gombbal!"));
        return;
    }
    RpItem item;
    item.kind = rikMagi;
    item.name = text::toCp1250(name);
    item.tttCode = "999999999";
    // The memo's whole text, its lines joined by CR LF.
    item.extraText = text::toCp1250(MagiTxt->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    item.daysPerPackage = "";
    m_ctx.nav.SendToRp(this, item);
}

} // namespace vm
