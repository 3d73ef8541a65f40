#pragma once

#include <QString>

#include <functional>

// The one place errors reach the user: a modal message box of the error kind with an OK
// button. Tests install a sink that records the text instead.
namespace ErrorDisplay {

using Sink = std::function<void(const QString&)>;

void Show(const QString& text);
// Replaces the message box by `sink`; an empty sink restores the box. Returns the old one.
Sink SetSink(Sink sink);

// Runs an event handler. An exception that escapes it ends the handler and is shown; the
// event loop goes on. Handlers run nested inside this one are not guarded again, so an error
// ends the outermost handler too.
void RunHandler(const std::function<void()>& handler);

} // namespace ErrorDisplay
