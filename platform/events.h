#pragma once
// Every event handler runs through guard(): an exception never crosses Qt's
// event loop. Its message is shown the way the application's default error
// display did, and what the handler had already done stays done.

#include <QObject>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class QWidget;
#include <utility>

namespace vm {

// Runs fn; an exception from it is shown through dialogs().showException()
// with exceptionText() (an exception not derived from std::exception shows
// an empty message). Returns false when fn threw.
bool guard(const std::function<void()> &fn);

// A message that several steps of one action may come to (each reader of
// one damaged file): shown once per topic, when the outermost handler that
// runs (guard()) ends, the first text of the topic; outside any handler at
// once. cp1250Text is Windows-1250.
void noticeOnce(std::string_view topic, const std::string &cp1250Text);

// The message of e to show, as Windows-1250 bytes: our exceptions carry
// their Hungarian text in what(); those the C++ library raises on its own
// (no memory, an index out of range...) carry English ones, so they get a
// text of ours, and their own goes to the log.
std::string exceptionText(const std::exception &e);

// connect() with the slot wrapped in guard().
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection on(Sender *sender, Signal signal, QObject *context, Fn fn)
{
    return QObject::connect(sender, signal, context, [fn = std::move(fn)](auto &&...args) {
        guard([&] { fn(std::forward<decltype(args)>(args)...); });
    });
}

// Runs fn, through guard(), whenever the keyboard focus moves into area (area
// itself or a widget inside it) from another control of the same window:
// the original's OnEnter. Focus that comes back from another window (a
// message box closing) or with the window's own activation does not enter:
// it never left the area as far as the window goes.
QMetaObject::Connection onEnter(QWidget *area, std::function<void()> fn);

} // namespace vm
