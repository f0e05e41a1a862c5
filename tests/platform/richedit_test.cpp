/*
 * Exercises RichEdit, a text box built line by line in which each added line keeps the font,
 * colour, style and size set before it. It also covers searching the box, scrolling a line to the
 * top of the view, filling it while repaints are held, loading an RTF file and printing. ShownBox
 * gives the scrolling tests a real, shown 400 by 200 view without wrapping, because
 * first-visible-line checks need laid-out lines. RichEditFile writes its files into a temporary
 * directory that lives as long as the test. Errors are read back through the dialogs recorder.
 */
#include "platform/richedit.h"

#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/recordingdialogs.h"
#include "platform/text.h"
#include "support/qtprinters.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using vm::RichEdit;
using vm::text::cp;

// The static_cast needs the test setup to have installed a RecordingDialogs as vm::dialogs(); the
// tests then read what was shown from its shown list.
vm::RecordingDialogs &recorder() { return static_cast<vm::RecordingDialogs &>(vm::dialogs()); }

// A box shown at a fixed size, so that scrolling has a view to work on.
struct ShownBox {
    QWidget window;
    // The window is the parent, so it owns and deletes the box.
    RichEdit *box = new RichEdit(&window);
    ShownBox()
    {
        window.resize(400, 200);
        box->setGeometry(0, 0, 400, 200);
        // Without wrapping each added line is exactly one row of the view, so firstVisibleLine can
        // be compared with line numbers.
        box->setLineWrapMode(QTextEdit::NoWrap);
        window.show();
        // Lets the show and the layout take effect before any test scrolls, so the view has its
        // real height.
        QApplication::processEvents();
    }
    void addNumbered(int n)
    {
        for (int i = 0; i < n; ++i)
            box->addLine("Sor " + std::to_string(i));
    }
};

TEST(RichEdit, EachLineTakesTheAttributesInForceWhenItIsAdded)
{
    RichEdit box;
    box.setFontName("Arial");
    box.setColor(vm::colors::Blue);
    box.setHeight(20);
    box.setBold(true);
    box.addLine(cp("Első cím"));
    box.addLine("");                        // an empty line keeps its attributes too
    box.setHeight(0);                       // back to the box's own size
    box.addLine("heading");
    box.setBold(false);
    box.setColor(QColor());
    box.setItalic(true);
    box.addLine("remark");
    box.setItalic(false);
    box.setUnderline(true);
    box.setColor(vm::colors::Red);
    box.addLine("underlined");

    ASSERT_EQ(box.lineCount(), 5);
    // text() returns Windows-1250 bytes joined by "\n" with no trailing newline, while lineText()
    // returns a QString.
    EXPECT_EQ(box.text(), cp("Első cím") + "\n\nheading\nremark\nunderlined");
    EXPECT_EQ(box.lineText(0), QString("Első cím"));

    struct Expect {
        bool bold, italic, underline;
        QColor color;
        int pixels;
    };
    // Row by row this follows the setter calls above: an invalid QColor means the box's own
    // colour, and 0 pixels means the box's own size.
    const Expect expected[] = {
        {true, false, false, vm::colors::Blue, 20},
        {true, false, false, vm::colors::Blue, 20},
        {true, false, false, vm::colors::Blue, 0},
        {false, true, false, QColor(), 0},
        {false, false, true, vm::colors::Red, 0},
    };
    for (int i = 0; i < 5; ++i) {
        const vm::TextAttributes a = box.lineAttributes(i);
        EXPECT_EQ(a.fontName, "Arial") << i;
        EXPECT_EQ(a.bold, expected[i].bold) << i;
        EXPECT_EQ(a.italic, expected[i].italic) << i;
        EXPECT_EQ(a.underline, expected[i].underline) << i;
        EXPECT_EQ(a.color, expected[i].color) << i;
        EXPECT_EQ(a.pixelHeight, expected[i].pixels) << i;
    }
    // An index past the last line gives default attributes, whose font name is empty.
    EXPECT_EQ(box.lineAttributes(5).fontName, QString());   // no such line

    // The pixel height is what the screen draws (kept in points for printing).
    EXPECT_NEAR(box.lineAttributes(0).pointSize * box.logicalDpiY() / 72.0, 20.0, 1e-9);
    // A height of 0 is kept as point size 0 rather than being converted, so the line follows the
    // box's size.
    EXPECT_EQ(box.lineAttributes(2).pointSize, 0.0);
}

TEST(RichEdit, ClearEmptiesTheTextAndReturnsToTheDefaults)
{
    RichEdit box;
    box.setBold(true);
    box.setColor(vm::colors::Blue);
    box.addLine("a");
    // clear() resets the pending attributes as well as the text, so line b below is neither bold
    // nor coloured.
    box.clear();
    EXPECT_EQ(box.lineCount(), 0);
    EXPECT_EQ(box.text(), "");
    box.addLine("b");
    EXPECT_EQ(box.lineCount(), 1);
    EXPECT_EQ(box.text(), "b");
    EXPECT_FALSE(box.lineAttributes(0).bold);
    EXPECT_FALSE(box.lineAttributes(0).color.isValid());

    // An empty first line is a line.
    box.clear();
    box.addLine("");
    box.addLine("x");
    EXPECT_EQ(box.lineCount(), 2);
    // The leading empty line counts as a line, so the text starts with the separator.
    EXPECT_EQ(box.text(), "\nx");
}

TEST(RichEdit, FindIsCaseSensitiveFromTheStart)
{
    RichEdit box;
    box.addLine(cp("ATC: N02"));
    box.addLine(cp("Hatóanyag: x"));
    box.addLine(cp("hatóanyag: y"));
    box.addLine(cp("Hatóanyag: z"));
    EXPECT_EQ(box.findText("ATC:"), 0);
    EXPECT_EQ(box.findText(cp("Hatóanyag:")), 9);   // the first, line 1
    EXPECT_EQ(box.findText(cp("hatóanyag:")), 22);
    EXPECT_EQ(box.findText(cp("HATÓANYAG:")), -1);
    // An empty pattern gives -1, not position 0.
    EXPECT_EQ(box.findText(""), -1);
    EXPECT_EQ(box.findText(cp("Mérgezés")), -1);
}

TEST(RichEdit, AFoundLineStandsAtTheTopOfTheView)
{
    ShownBox s;
    s.addNumbered(200);
    // Starts from the top, so the first search below scrolls downwards.
    s.box->setCaret(0);
    ASSERT_EQ(s.box->firstVisibleLine(), 0);

    for (int line : {120, 7, 120}) {   // downwards, upwards, and the same twice
        ASSERT_TRUE(s.box->findAndShowAtTop("Sor " + std::to_string(line)));
        EXPECT_EQ(s.box->firstVisibleLine(), line);
        EXPECT_EQ(s.box->textCursor().blockNumber(), line);
        EXPECT_FALSE(s.box->textCursor().hasSelection());
        // The focus check only holds when the application has a focus window, which an offscreen
        // run may lack.
        EXPECT_TRUE(s.box->hasFocus() || !QApplication::focusWindow());
    }

    // Not found: nothing moves.
    const int scroll = s.box->verticalScrollBar()->value();
    // The caret position is saved along with the scroll value, so the failed search below can be
    // checked as moving neither.
    const int caret = s.box->textCursor().position();
    EXPECT_FALSE(s.box->findAndShowAtTop("Nincs ilyen"));
    EXPECT_EQ(s.box->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(s.box->textCursor().position(), caret);

    // Near the end the view stops at the end of the text; the line is in view.
    ASSERT_TRUE(s.box->findAndShowAtTop("Sor 199"));
    EXPECT_LT(s.box->firstVisibleLine(), 199);
    EXPECT_TRUE(s.box->viewport()->rect().contains(s.box->cursorRect().center()));
}

TEST(RichEdit, FillingHoldsRepaintsUntilTheLastOneEnds)
{
    ShownBox s;
    {
        // Fillings nest: repaints stay off until the outermost one is destroyed.
        RichEdit::Filling outer(*s.box);
        EXPECT_TRUE(s.box->isFilling());
        EXPECT_FALSE(s.box->updatesEnabled());
        {
            RichEdit::Filling inner(*s.box);
            s.addNumbered(50);
        }
        // The inner Filling has ended, but the outer one still holds updates off.
        EXPECT_FALSE(s.box->updatesEnabled());
        // Scrolling requested during filling is recorded and applied when the last Filling ends,
        // as checked after the block.
        s.box->showAtTop(s.box->findText("Sor 30"));
        // The text is there to read and search while the box is being filled.
        EXPECT_EQ(s.box->lineCount(), 50);
        EXPECT_EQ(s.box->lineText(30), "Sor 30");
    }
    EXPECT_FALSE(s.box->isFilling());
    EXPECT_TRUE(s.box->updatesEnabled());
    EXPECT_TRUE(s.box->isVisible());
    // Scrolling done while filling holds afterwards.
    EXPECT_EQ(s.box->firstVisibleLine(), 30);
    EXPECT_EQ(s.box->textCursor().position(), s.box->findText("Sor 30"));

    // Cleared and refilled under one Filling: the old text is gone, the caret
    // moves apply in their order at the end.
    {
        RichEdit::Filling again(*s.box);
        s.box->clear();
        s.addNumbered(100);
        // The two caret moves run in order when the Filling ends, so the later move to "Sor 60"
        // decides the final view.
        s.box->setCaretToEnd();
        s.box->setCaret(s.box->findText("Sor 60"));
    }
    EXPECT_EQ(s.box->lineCount(), 100);
    EXPECT_EQ(s.box->firstVisibleLine(), 60);
    EXPECT_EQ(s.box->lineText(0), "Sor 0");
}

TEST(RichEdit, ParentTextGoesToTheWindowAndTheSignal)
{
    QWidget window;
    RichEdit *box = new RichEdit(&window);
    QStringList told;
    QObject::connect(box, &RichEdit::parentTextChanged, [&](const QString &t) { told << t; });
    // The box's parent is a top-level widget, so its window title is set as well as the signal
    // being emitted.
    box->setParentText(cp("ALGOPYRIN 500 mg tabletta"));
    EXPECT_EQ(window.windowTitle(), "ALGOPYRIN 500 mg tabletta");
    EXPECT_EQ(box->parentText(), "ALGOPYRIN 500 mg tabletta");
    EXPECT_EQ(told, QStringList{"ALGOPYRIN 500 mg tabletta"});

    // Inside a panel only the signal tells it; the panel has no title to show.
    QWidget panel(&window);
    RichEdit inner(&panel);
    // The panel has a parent, so it is not a window; the outer window's title stays unchanged.
    inner.setParentText("x");
    EXPECT_EQ(window.windowTitle(), "ALGOPYRIN 500 mg tabletta");
    EXPECT_EQ(inner.parentText(), "x");
}

class RichEditFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The returned path is valid only while the fixture's temporary directory exists.
    std::string path(const char *name) const { return (dir.path() + "/" + name).toStdString(); }
    void write(const char *name, const std::string &bytes) const
    {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The size is passed explicitly so that every byte of the string, including any zero byte,
        // is written.
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

TEST_F(RichEditFile, LoadsTheHelpSubset)
{
    // Windows-1250, CRLF, as the help file is written.
    const std::string help = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
                             "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
                             "{\\*\\generator Velmora;}\\viewkind4\\uc1\\pard\\f0\\fs20\r\n"
                             "\\cf1\\b\\fs28 " + cp("Leírások") + "\\cf0\\b0\\fs20\\par\r\n"
                             + cp("A leírás oldalon válasszon terméket.") + "\\par\r\n"
                             "\\par\r\n"
                             "\\cf1\\b\\fs28 K\\'f6lcs\\'f6nhat\\'e1s\\cf0\\b0\\fs20\\par\r\n"
                             "\\i d\\u337?lt\\i0\\tab " + cp("vége") + "\\par\r\n}\r\n";
    write("VMHELP.RTF", help);
    RichEdit box;
    // This line must be replaced by the load, not kept: the count below includes only the file's
    // five paragraphs.
    box.addLine("old");
    box.loadRtfFile(path("VMHELP.RTF"));
    ASSERT_EQ(box.lineCount(), 5);
    EXPECT_EQ(box.lineText(0), "Leírások");
    EXPECT_EQ(box.lineText(1), "A leírás oldalon válasszon terméket.");
    EXPECT_EQ(box.lineText(2), "");
    EXPECT_EQ(box.lineText(3), "Kölcsönhatás");
    EXPECT_EQ(box.lineText(4), "dőlt\tvége");

    const vm::TextAttributes head = box.lineAttributes(3);
    EXPECT_TRUE(head.bold);
    // \cf1 picks the first real colour table entry; entry 0 is empty and stands for the box's own
    // colour.
    EXPECT_EQ(head.color, QColor(0, 0, 255));
    // \fs counts half points, so \fs28 gives 14 points and \fs20 gives 10.
    EXPECT_DOUBLE_EQ(head.pointSize, 14.0);
    const vm::TextAttributes body = box.lineAttributes(1);
    EXPECT_FALSE(body.bold);
    EXPECT_FALSE(body.color.isValid());
    EXPECT_DOUBLE_EQ(body.pointSize, 10.0);
    EXPECT_TRUE(box.lineAttributes(4).italic);

    // Headings are found as the topic list spells them.
    EXPECT_EQ(box.findText(cp("Kölcsönhatás")), box.document()->findBlockByNumber(3).position());
    // Neither loading nor findText moves the caret away from the start.
    EXPECT_EQ(box.textCursor().position(), 0);
}

TEST_F(RichEditFile, TheFileNameIsMatchedWithoutRegardToCase)
{
    write("vmhelp.rtf", "{\\rtf1 x}");
    RichEdit box;
    // Only the lower-case file exists on disk, yet the upper-case name still loads it.
    box.loadRtfFile(path("VMHELP.RTF"));
    EXPECT_EQ(box.text(), "x");
}

TEST_F(RichEditFile, AMissingFileIsTheFileOpenErrorAndTheBoxStaysAsItWas)
{
    RichEdit box;
    box.addLine("kept");
    try {
        box.loadRtfFile(path("NOPE.RTF"));
        // Reached only if loadRtfFile does not throw.
        FAIL() << "no error";
    } catch (const vm::FileOpenError &e) {
        // The message holds the path exactly as given, in Windows-1250 bytes.
        EXPECT_EQ(std::string(e.what()), vm::text::cp("A(z) „") + path("NOPE.RTF")
                                             + vm::text::cp("” fájl nem nyitható meg (nincs ilyen fájl vagy mappa)."));
    }
    // A failed load leaves the earlier text in place.
    EXPECT_EQ(box.text(), "kept");

    // Through the event wrapper it is shown as an error, not thrown on.
    recorder().clear();
    // guard catches the error and returns false, showing it once as an Exception dialog instead of
    // letting it propagate.
    EXPECT_FALSE(vm::guard([&] { box.loadRtfFile("VMHELP.RTF_missing"); }));
    ASSERT_EQ(recorder().shown.size(), 1u);
    EXPECT_EQ(recorder().shown[0].kind, vm::RecordingDialogs::Shown::Exception);
    EXPECT_TRUE(recorder().shown[0].text.startsWith(QString::fromUtf8("A(z) „VMHELP.RTF_missing” fájl nem nyitható meg")));
}

TEST_F(RichEditFile, PrintsEveryPageToPdf)
{
    RichEdit box;
    // Sets 16 pixels for every line added after it, which makes 300 lines too tall for one page.
    box.setHeight(16);
    for (int i = 0; i < 300; ++i)
        box.addLine(cp("Közgyógyellátás igazolás, sor ") + std::to_string(i));
    // The PDF is written to the temporary directory and read back as raw bytes below.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path("out.pdf")));
    box.print(&printer);

    QFile pdf(QString::fromStdString(path("out.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // 300 lines of 16 pixels do not fit on one A4 page.
    EXPECT_GT(bytes.count("/Type /Page"), 2);   // /Pages once, then at least two pages
}

} // namespace
