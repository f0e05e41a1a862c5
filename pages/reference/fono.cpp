/*
 * Reads FoNo monographs from fono.dat and shows them on the FoNo page. The names of fononev.dat
 * and the byte offsets of fonoidx.dat are matched by position: choosing the i-th name, in the list
 * or through the fononr.txt tree, reads fono.dat whole and parses the record at the i-th offset.
 * ParseFoNoRec cuts a record into its title and its non-empty body lines, ClassifyFoNoLine chooses
 * each line's style, and ShowFoNoItem writes them into the rich edit. A right click on the text
 * (or the menu key) sends the shown item, with its title as the code, to the prescription.
 */
#include "pages/reference/fono.h"

#include "platform/convert.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/richedit.h"
#include "platform/itemviews.h"
#include "platform/keyboard.h"
#include "platform/simplecombo.h"
#include "platform/splitter.h"
#include "platform/text.h"
#include "platform/treetext.h"
#include "pages/rp/rpitem.h"

#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cerrno>

namespace vm {

namespace {

constexpr std::size_t kTitleMax = 254;   // the title is read into 255 bytes

// The labels that are shown on a line of their own, in their order of testing.
const char *const kLabels[] = {"Javallat:", "Megjegyzés:", "Figyelmeztetés:", "Ellenjavallat:", "Hatóanyagok:"};

// Lines of bytes: each up to (not including) its LF; the last one may lack it.
class Lines {
public:
    // Holds a view only; the bytes must outlive the object.
    explicit Lines(std::string_view bytes) : m_rest(bytes) {}
    bool next(std::string_view &line)
    {
        // An empty rest ends the lines, so bytes that end in LF give no empty last line.
        if (m_rest.empty())
            return false;
        const std::size_t lf = m_rest.find('\n');
        // Without an LF, substr takes the whole rest as the last line.
        line = m_rest.substr(0, lf);
        m_rest.remove_prefix(lf == std::string_view::npos ? m_rest.size() : lf + 1);
        return true;
    }

private:
    std::string_view m_rest;
};

bool holds(std::string_view line, std::string_view mark) { return line.find(mark) != std::string_view::npos; }

// A line is cut at its first CR (the LF has gone already).
std::string_view cutAtCr(std::string_view line) { return line.substr(0, line.find('\r')); }

// Each line is converted from Windows-1250.
QStringList toQt(const std::vector<std::string> &lines)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string &l : lines)
        out << text::fromCp1250(l);
    return out;
}

} // namespace

// A record: lines up to and including one holding "#1", the title line, lines up to and including
// one holding "#2", then body lines until the next line holding "#1". Example:
// "#1\nASPIRIN\r\n#2\nJavallat: láz\r\n\r\n#1" gives the title "ASPIRIN" and one body line; the
// empty line is dropped.
FoNoRec ParseFoNoRec(std::string_view bytes)
{
    FoNoRec rec;
    Lines lines(bytes);
    std::string_view line;
    while (lines.next(line) && !holds(line, "#1")) {
    }
    // No "#1" line, or nothing after it: an empty record.
    if (!lines.next(line))
        return rec;
    rec.title = std::string(cutAtCr(line).substr(0, kTitleMax));
    while (lines.next(line) && !holds(line, "#2")) {
    }
    while (lines.next(line) && !holds(line, "#1")) {
        line = cutAtCr(line);
        if (!line.empty())
            rec.body.emplace_back(line);
    }
    return rec;
}

FoNoRec FoNoRecAt(std::string_view fono, long offset)
{
    // An offset equal to the size gives an empty view and so an empty record, as a negative or too
    // large offset does.
    if (offset < 0 || static_cast<std::size_t>(offset) > fono.size())
        return {};
    return ParseFoNoRec(fono.substr(static_cast<std::size_t>(offset)));
}

FoNoLine ClassifyFoNoLine(const std::string &line, bool first)
{
    // The first line is always the title, whatever it holds.
    if (first)
        return {FoNoLine::Title, line, {}};
    // The label is looked up in its Windows-1250 form. Example: "Javallat: láz" gives the text
    // "Javallat:" and the rest "láz"; any text before the label stays in text.
    const auto label = [&line](const char *utf8) -> std::optional<FoNoLine> {
        const std::string l = text::cp(utf8);
        const std::size_t at = line.find(l);
        if (at == std::string::npos)
            return std::nullopt;
        // The label line ends with the label; a blank after it only separates.
        const std::size_t end = at + l.size();
        std::string rest = line.substr(end);
        if (!rest.empty() && rest.front() == ' ')
            rest.erase(0, 1);
        return FoNoLine{FoNoLine::Label, line.substr(0, end), rest};
    };
    // "Javallat:" is tested before "Rp." and the other labels after it, so a line with both "Rp."
    // and "Megjegyzés:" is green and unsplit.
    if (auto l = label(kLabels[0]))
        return *l;
    if (line.find("Rp.") != std::string::npos)
        return {FoNoLine::Green, line, {}};
    for (std::size_t k = 1; k < std::size(kLabels); ++k)
        if (auto l = label(kLabels[k]))
            return *l;
    return {FoNoLine::Plain, line, {}};
}

FoNoPage::FoNoPage(PageContext ctx, QWidget *parent, FoNoPageOptions options)
    : QWidget(parent), FoNoTree(new QTreeWidget(this)), FoNoLst(new SimpleCombo(this)),
      FoNoRtf(new RichEdit(this)), GoToRpTabFoNo(new QPushButton(QStringLiteral("GoToRpTabFoNo"), this)),
      Splitter(new SettingsSplitter(QStringLiteral("TabFoNo"), Qt::Horizontal, this)), m_ctx(ctx),
      m_options(options)
{
    setObjectName(QStringLiteral("FoNoPage"));
    FoNoTree->setObjectName(QStringLiteral("FoNoTree"));
    FoNoLst->setObjectName(QStringLiteral("FoNoLst"));
    FoNoRtf->setObjectName(QStringLiteral("FoNoRtf"));
    GoToRpTabFoNo->setObjectName(QStringLiteral("GoToRpTabFoNo"));
    Splitter->setObjectName(QStringLiteral("FoNoSplitter"));

    FoNoTree->setHeaderHidden(true);
    FoNoTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FoNoTree->setSelectionMode(QAbstractItemView::SingleSelection);
    FoNoTree->viewport()->installEventFilter(this);   // a right click selects
    FoNoRtf->setReadOnly(true);
    FoNoRtf->setLineWrapMode(QTextEdit::NoWrap);
    FoNoRtf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FoNoRtf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FoNoRtf->setContextMenuPolicy(Qt::NoContextMenu);
    // Every mouse press on the text reaches the event filter and FoNoRtfMouseDown.
    FoNoRtf->viewport()->installEventFilter(this);
    // The menu key acts as a right click on the text.
    onMenuKey(FoNoRtf, [this] { FoNoRtfMouseDown(Qt::RightButton); });
    GoToRpTabFoNo->hide();

    auto *lists = new SettingsSplitter(QStringLiteral("TabFoNo.lists"), Qt::Vertical, Splitter);
    lists->setObjectName(QStringLiteral("FoNoListSplitter"));
    showCutTextToolTips(FoNoTree);
    showCutTextToolTips(FoNoLst->list());
    lists->addWidget(FoNoTree);
    lists->addWidget(FoNoLst);
    auto *right = new QWidget(Splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(FoNoRtf, 1);
    rightLayout->addWidget(GoToRpTabFoNo, 0, Qt::AlignLeft);
    Splitter->addWidget(lists);
    Splitter->addWidget(right);
    Splitter->fitPaneToItems(0, FoNoLst->list());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);

    // The list shows its chosen item directly; the tree maps its node to a list item by name.
    on(FoNoLst, &SimpleCombo::itemIndexChanged, this, [this](int) { FoNoLstSelect(); });
    on(FoNoTree, &QTreeWidget::currentItemChanged, this,
       [this](QTreeWidgetItem *, QTreeWidgetItem *) { FoNoTreeChange(); });
    on(GoToRpTabFoNo, &QPushButton::clicked, this, [this](bool) { GoToRpTabFoNoClick(); });
    // Loaded now and marked loaded, so the first show does not load the files again.
    if (m_options.loadAtCreation) {
        PageInited = true;
        guard([this] { LoadFoNoFiles(); });
    }
}

void FoNoPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guard([this] { TabFoNoShow(); });
}

bool FoNoPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == FoNoRtf->viewport()) {
            // All buttons are passed on; only the right one sends.
            guard([&] { FoNoRtfMouseDown(mouse->button()); });
        } else if (watched == FoNoTree->viewport() && mouse->button() == Qt::RightButton) {
            // Making the item current runs FoNoTreeChange through currentItemChanged, as a left
            // click does.
            if (QTreeWidgetItem *item = FoNoTree->itemAt(mouse->position().toPoint()))
                FoNoTree->setCurrentItem(item);
        }
    }
    // The press is not consumed, so the views handle it as usual.
    return QWidget::eventFilter(watched, event);
}

void FoNoPage::TabFoNoShow()
{
    if (PageInited)
        return;
    LoadFoNoFiles();
    PageInited = true;
}

void FoNoPage::LoadFoNoFiles()
{
    const HourGlass busy;
    // Line i of fonoidx.dat holds the offset of the item on line i of fononev.dat.
    FoNoIdxList = toQt(files::loadLines("fonoidx.dat"));
    treetext::loadFromFile(FoNoTree, "fononr.txt");
    // The signal is blocked so that filling the list does not show an item.
    const QSignalBlocker quiet(FoNoLst);
    FoNoLst->setItems(toQt(files::loadLines("fononev.dat")));
}

void FoNoPage::FoNoLstSelect() { ShowFoNoItem(FoNoLst->itemIndex()); }

void FoNoPage::FoNoTreeChange()
{
    QTreeWidgetItem *node = FoNoTree->currentItem();
    if (!node)
        return;
    const QString name = node->text(0);
    // The first list name equal to the node text, ignoring letter case; none gives -1, which hides
    // the send button.
    int i = -1;
    for (int k = 0; k < FoNoLst->count(); ++k) {
        if (FoNoLst->itemText(k).compare(name, Qt::CaseInsensitive) == 0) {
            i = k;
            break;
        }
    }
    {
        // Blocked so that the list's change does not show the item a second time.
        const QSignalBlocker quiet(FoNoLst);
        FoNoLst->setItemIndex(i);
    }
    ShowFoNoItem(i);
}

void FoNoPage::ShowFoNoItem(int i)
{
    if (i < 0) {
        GoToRpTabFoNo->hide();
        return;
    }
    // Everything that can fail is read before the shown monograph goes.
    if (i >= FoNoIdxList.size()) {
        showMessage(text::cp("A FoNo tételnek nincs helye a fonoidx.dat fájlban: ") +
                    text::toCp1250(FoNoLst->itemText(i)));
        return;
    }
    const long offset = strToInt(text::toCp1250(FoNoIdxList[i]));
    errno = 0;
    // The whole file is read again each time an item is shown; a read failure raises before the
    // text is touched.
    const std::optional<std::string> bytes = files::readAll("fono.dat");
    if (!bytes)
        throw fileOpenError("fono.dat");
    const FoNoRec rec = FoNoRecAt(*bytes, offset);

    // The body uses the edit font's pixel size h; titles and labels use h + 4.
    const int h = QFontInfo(FoNoRtf->font()).pixelSize();
    const RichEdit::Filling hidden(*FoNoRtf);
    FoNoRtf->clear();
    FoNoRtf->setFontName("Courier New");
    // Each style call clears bold, italic and underline, so no emphasis carries over from one line
    // to the next.
    const auto style = [this, h](const QColor &color, int height) {
        FoNoRtf->setBold(false);
        FoNoRtf->setItalic(false);
        FoNoRtf->setUnderline(false);
        FoNoRtf->setColor(color);
        FoNoRtf->setHeight(height);
    };
    style(colors::Black, h);
    // The title and name are kept for GoToRpTabFoNoClick.
    FoNoCim = rec.title;
    FoNoNev = text::toCp1250(FoNoLst->itemText(i));
    for (const std::string &line : rec.body) {
        // The title test asks whether the edit is still empty, so only the first line written is
        // styled as a title.
        const FoNoLine l = ClassifyFoNoLine(line, FoNoRtf->lineCount() == 0);
        switch (l.kind) {
        case FoNoLine::Title:
            style(colors::Blue, h + 4);
            FoNoRtf->addLine(l.text);
            break;
        case FoNoLine::Green:
            style(colors::Green, h + 4);
            FoNoRtf->addLine(l.text);
            break;
        case FoNoLine::Label:
            style(colors::Green, h + 4);
            FoNoRtf->addLine(l.text);
            style(colors::Black, h);
            if (!l.rest.empty())
                FoNoRtf->addLine(l.rest);
            break;
        case FoNoLine::Plain:
            FoNoRtf->addLine(l.text);
            break;
        }
        // Every line leaves the base style (black, h) for the next.
        style(colors::Black, h);
    }
    FoNoRtf->setCaret(0);
    GoToRpTabFoNo->setVisible(m_options.sendButton);
}

void FoNoPage::FoNoRtfMouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        GoToRpTabFoNoClick();
}

void FoNoPage::GoToRpTabFoNoClick()
{
    // With sendButton, a hidden button means no item is shown, so nothing is sent; without the
    // option the item goes out even before any item is shown, with empty name and code.
    if (m_options.sendButton && GoToRpTabFoNo->isHidden())
        return;
    RpItem item;
    item.kind = rikFoNo;
    // The name of the item shown with the code: typing selects an item
    // while the edit still holds what was typed.
    item.name = FoNoNev;
    item.tttCode = FoNoCim;
    item.daysPerPackage = "";
    m_ctx.nav.SendToRp(this, item);
}

} // namespace vm
