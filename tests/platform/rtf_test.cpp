/*
 * Tests vm::rtf::parse, which turns RTF bytes, or plain text, into paragraphs made of runs. Each
 * run carries its text and its character attributes: bold, italic, underline, a size in half
 * points and an optional colour from the colour table. The cases cover attributes scoped by
 * groups, the ways text can be written (raw Windows-1250 bytes, hex and Unicode escapes with their
 * fallbacks, control symbols), destinations that are skipped, damaged input and colour table
 * edges. texts() reduces a result to one string per paragraph for comparison.
 */
#include "platform/rtf.h"
#include "platform/text.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using vm::rtf::Paragraph;
using vm::rtf::parse;

// One entry per paragraph in order; an empty paragraph gives an empty string.
QStringList texts(const std::vector<Paragraph> &ps)
{
    QStringList out;
    for (const Paragraph &p : ps)
        out << p.text();
    return out;
}

// Windows-1250 bytes of a UTF-8 literal.
std::string cp(const char *utf8) { return vm::text::cp(utf8); }

TEST(Rtf, ParagraphsAndCharacterAttributes)
{
    const std::string doc = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                            "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\r\n"
                            "\\pard\\f0\\fs32\\b Fejezet\\b0\\par\r\n"
                            "\\fs20\\cf1 k\\'e9k\\cf0  sz\\'f6veg\\par\r\n"
                            "{\\i d\\'f5lt}\\ul al\\'e1h\\ulnone\\par\r\n"
                            "\\cf2\\b\\i\\ul minden\\plain  alap\\par\r\n"
                            "}";
    const auto ps = parse(doc);
    // The text after the last \par is only a line end and a closing brace, so it adds no fifth
    // paragraph.
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_EQ(texts(ps), (QStringList{"Fejezet", "kék szöveg", "dőltaláh", "minden alap"}));

    // The \b0 just before \par starts no extra run, so "Fejezet" stays a single run.
    ASSERT_EQ(ps[0].runs.size(), 1u);
    EXPECT_TRUE(ps[0].runs[0].bold);
    EXPECT_EQ(ps[0].runs[0].halfPoints, 32);
    EXPECT_FALSE(ps[0].runs[0].color.isValid());

    // "\cf0  sz" ends the control word at the first blank; the second blank is text, which gives "
    // szöveg" as the second run.
    ASSERT_EQ(ps[1].runs.size(), 2u);
    EXPECT_FALSE(ps[1].runs[0].bold);
    EXPECT_EQ(ps[1].runs[0].color, QColor(0, 0, 255));
    EXPECT_EQ(ps[1].runs[0].halfPoints, 20);
    EXPECT_FALSE(ps[1].runs[1].color.isValid());   // \cf0: the box's own colour

    ASSERT_EQ(ps[2].runs.size(), 2u);
    EXPECT_TRUE(ps[2].runs[0].italic);
    EXPECT_FALSE(ps[2].runs[0].underline);
    EXPECT_FALSE(ps[2].runs[1].italic);   // the group ended
    EXPECT_TRUE(ps[2].runs[1].underline);

    ASSERT_EQ(ps[3].runs.size(), 2u);
    // \plain resets every attribute, including size and colour.
    const auto &all = ps[3].runs[0];
    EXPECT_TRUE(all.bold && all.italic && all.underline);
    EXPECT_EQ(all.color, QColor(255, 0, 0));
    const auto &plain = ps[3].runs[1];
    EXPECT_FALSE(plain.bold || plain.italic || plain.underline);
    // Zero half points means no size was set, so the box's own size applies.
    EXPECT_EQ(plain.halfPoints, 0);
    EXPECT_FALSE(plain.color.isValid());
}

TEST(Rtf, TextForms)
{
    struct Case {
        const char *name;
        std::string rtf;
        QStringList expected;
    };
    const Case cases[] = {
        {"raw Windows-1250 bytes", "{\\rtf1 " + cp("Árvíztűrő tükörfúrógép") + "\\par}", {"Árvíztűrő tükörfúrógép"}},
        {"hex escapes, both cases", "{\\rtf1 \\'c1rv\\'EDzt\\'fbr\\'f5}", {"Árvíztűrő"}},
        {"unicode with one fallback", "{\\rtf1 t\\u369?r\\u337?}", {"tűrő"}},
        {"unicode with a hex fallback", "{\\rtf1 \\u369\\'fbx}", {"űx"}},
        {"negative unicode", "{\\rtf1 \\u-4064?}", {QString(QChar(char16_t(61472)))}},
        {"\\uc2 skips two", "{\\rtf1 \\uc2\\u337 xxy}", {"őy"}},
        {"\\uc0 skips none", "{\\rtf1 \\uc0\\u337 x}", {"őx"}},
        {"\\uc is scoped by the group", "{\\rtf1 {\\uc2 a}\\u337 xy}", {"aőy"}},
        {"line and tab", "{\\rtf1 a\\line b\\tab c}", {QString("a") + QChar(0x2028) + "b\tc"}},
        {"escaped symbols", "{\\rtf1 \\\\ \\{x\\} a\\~b c\\-d}", {QString("\\ {x} a") + QChar(0xA0) + "b cd"}},
        {"typographic words", "{\\rtf1 \\ldblquote a\\rdblquote\\emdash b}",
         {QString(QChar(0x201C)) + "a" + QChar(0x201D) + QChar(0x2014) + "b"}},
        {"source line ends are not text", "{\\rtf1 ab\r\ncd\nef}", {"abcdef"}},
        {"backslash before a line end is a paragraph", "{\\rtf1 ab\\\r\ncd}", {"ab", "cd"}},
        {"empty paragraphs in the middle stay", "{\\rtf1 a\\par\\par b\\par}", {"a", "", "b"}},
        {"unknown words are ignored", "{\\rtf1\\kerning0\\expndtw-3\\sl276\\slmult1 a\\nosupersub b}", {"ab"}},
        {"optional destinations are skipped", "{\\rtf1{\\*\\generator Riched20 10.0;}{\\*\\pn{\\pntxtb x}}a}", {"a"}},
        {"known destinations are skipped",
         "{\\rtf1{\\stylesheet{\\s1 heading 1;}}{\\info{\\title T}{\\author A}}{\\pict\\wmetafile8 0a0b}"
         "{\\field{\\fldinst HYPERLINK x}{\\fldrslt link}}}",
         {"link"}},
        {"binary data is skipped", std::string("{\\rtf1 a\\bin3 {}\\b}", 19), {"ab"}},
        {"a word delimited by its blank", "{\\rtf1\\b  x}", {" x"}},
        {"plain text file, CRLF lines", cp("első\r\nmásodik\r\n"), {"első", "második"}},
        {"plain text with an empty line", "a\n\nb", {"a", "", "b"}},
        {"empty input", "", {}},
    };
    // Each case's name is printed on failure, so a single loop still shows which case broke.
    for (const Case &c : cases)
        EXPECT_EQ(texts(parse(c.rtf)), c.expected) << c.name;
}

TEST(Rtf, DamagedInputGivesWhatCanBeRead)
{
    const std::string damaged[] = {
        "{\\rtf1 abc",             // no closing brace
        "{\\rtf1 abc}}}}",         // too many
        "{\\rtf1 abc\\'",          // cut escape
        "{\\rtf1 abc\\'4",         // half an escape
        "{\\rtf1 abc\\",           // cut control word
        "{\\rtf1 abc\\bin999999",  // binary count beyond the end
        "{\\rtf1 abc\\u",          // \u without a number
        "{\\rtf1 abc\\fs99999999999999999999}",
    };
    for (const std::string &d : damaged) {
        // Each damaged input must still give at least one paragraph, and that paragraph starts
        // with the text read before the damage.
        const auto ps = parse(d);
        ASSERT_FALSE(ps.empty()) << d;
        EXPECT_TRUE(ps[0].text().startsWith("abc")) << d;
    }
    // A long run of nested groups is no trouble either.
    std::string deep = "{\\rtf1 ";
    // The final extra brace closes the rtf1 group, so the only text is "x".
    deep += std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    EXPECT_EQ(texts(parse(deep)), QStringList{"x"});
}

TEST(Rtf, ColourTableEdges)
{
    // An entry without components is "auto"; indexes past the table are too.
    const auto ps = parse("{\\rtf1{\\colortbl;\\red10\\green20\\blue30;;}\\cf1 a\\cf2 b\\cf9 c}");
    ASSERT_EQ(ps.size(), 1u);
    ASSERT_EQ(ps[0].runs.size(), 2u);
    EXPECT_EQ(ps[0].runs[0].color, QColor(10, 20, 30));
    EXPECT_EQ(ps[0].runs[1].text, "bc");
    EXPECT_FALSE(ps[0].runs[1].color.isValid());
}

} // namespace
