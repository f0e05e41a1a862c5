#pragma once
// Printing as the doctor does it, for the tests that print through a
// private print service: the preview's print button with its print dialog,
// and what the printed pages are made of.

#include "platform/report.h"
#include "support/modal.h"
#include "support/pdftext.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace vmtest {

// Answers the next print dialog: look sees it while it is up, then it is
// accepted, as the doctor presses its print button.
inline void onPrintDialog(std::function<void(QPrintDialog *)> look = {})
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            if (look)
                look(dialog);
            dialog->accept();
        }
    });
    timer->start();
}

// Prints from the next preview that comes up: its print button, the print
// dialog (seen by look) accepted; then the preview is closed, unless the
// print closed it already. *shown counts the previews.
inline void printFromNextPreview(std::function<void(QPrintDialog *)> look = {}, int *shown = nullptr)
{
    onModal([look = std::move(look), shown](QWidget *preview) {
        if (shown)
            ++*shown;
        auto *print = preview->findChild<QAction *>(QString::fromLatin1(vm::report::kPreviewPrintAction));
        if (!print) {
            ADD_FAILURE() << "the preview has no print button";
            return;
        }
        onPrintDialog(look);
        print->trigger();
    });
}

// The page size a print dialog offers, in millimetres (portrait).
inline QSizeF offeredPaper(const QPrintDialog *dialog)
{
    return dialog->printer()->pageLayout().pageSize().size(QPageSize::Millimeter);
}

// Pairs of words whose boxes overlap (by more than a hair) on a page.
inline std::vector<std::pair<PdfWord, PdfWord>> overlappingWords(const std::vector<PdfWord> &words)
{
    constexpr double kHair = 0.05;   // millimetres
    std::vector<std::pair<PdfWord, PdfWord>> out;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord &a = words[i], &b = words[j];
            if (std::min(a.right, b.right) - std::max(a.left, b.left) > kHair &&
                std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kHair)
                out.emplace_back(a, b);
        }
    return out;
}

// The words of a page that lie outside it, wholly or in part.
inline std::vector<PdfWord> wordsOffThePage(const PdfPage &page)
{
    std::vector<PdfWord> out;
    for (const PdfWord &w : page.words)
        if (w.left < 0 || w.top < 0 || w.right > page.width || w.bottom > page.height)
            out.push_back(w);
    return out;
}

inline std::string describe(const PdfWord &w)
{
    return QStringLiteral("\"%1\" (%2-%3, %4-%5)")
        .arg(w.text)
        .arg(w.left, 0, 'f', 1)
        .arg(w.right, 0, 'f', 1)
        .arg(w.top, 0, 'f', 1)
        .arg(w.bottom, 0, 'f', 1)
        .toStdString();
}

} // namespace vmtest
