/*
 * Keeps a record of every line sent to a RichTextSink, together with the formatting that was set
 * before it, so tests can check both the text and its style. The setters only change the pending
 * attributes held in m_cur. addLine copies those attributes onto each new line. clear empties the
 * recorded lines and counts how often it was called, but it leaves the pending attributes, the
 * carets and the parent text as they were.
 */
#pragma once
// A rich-text sink that records every line with the attributes in force
// when it was added, for tests of the description formatter.

#include "platform/richtext.h"

#include <string>
#include <vector>

namespace vm::test {

struct RecordedLine {
    std::string text;   // Windows-1250
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = colors::Black;
    int height = 0;
    std::string font;
};

class RecordingSink : public RichTextSink {
public:
    void clear() override
    {
        lines.clear();
        ++clears;
    }
    void setFontName(const std::string &name) override { m_cur.font = name; }
    void setBold(bool on) override { m_cur.bold = on; }
    void setItalic(bool on) override { m_cur.italic = on; }
    void setUnderline(bool on) override { m_cur.underline = on; }
    void setColor(const QColor &color) override { m_cur.color = color; }
    void setHeight(int pixels) override { m_cur.height = pixels; }
    void addLine(std::string_view cp1250Text) override
    {
        // Each line takes a copy of the current attributes, so later setter calls do not change
        // lines that were already recorded.
        RecordedLine line = m_cur;
        line.text = std::string(cp1250Text);
        lines.push_back(line);
    }
    std::string text() const override
    {
        std::string all;
        // The lines are joined with '\n' between them, with no newline at the end; with no lines
        // the result is an empty string.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i)
                all += '\n';
            all += lines[i].text;
        }
        return all;
    }
    // Every caret position is appended, so a test can check how many were set and in what order.
    void setCaret(int pos) override { carets.push_back(pos); }
    void setParentText(const std::string &cp1250Text) override { parentText = cp1250Text; }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const RecordedLine &line : lines)
            all.push_back(line.text);
        return all;
    }

    std::vector<RecordedLine> lines;
    std::vector<int> carets;
    std::string parentText;
    // This counts calls to clear, which lets a test see a reset even after new lines were added.
    int clears = 0;

private:
    RecordedLine m_cur;
};

} // namespace vm::test
