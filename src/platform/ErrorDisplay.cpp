/*
 * Sends error text to an installed sink or, without one, to a modal box. RunHandler counts how
 * deep handlers are nested, so that one guard, the outermost, catches and passes the text to Show.
 */
#include "platform/ErrorDisplay.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <utility>

namespace {

ErrorDisplay::Sink& CurrentSink() {
    static ErrorDisplay::Sink sink;
    return sink;
}

int handlerDepth = 0;

} // namespace

namespace ErrorDisplay {

void Show(const QString& text) {
    if (CurrentSink()) {
        CurrentSink()(text);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          text, QMessageBox::Ok);
}

Sink SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void RunHandler(const std::function<void()>& handler) {
    if (handlerDepth > 0) {
        handler();
        return;
    }
    struct Depth {
        Depth() { ++handlerDepth; }
        ~Depth() { --handlerDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
    // The text is kept and shown after Depth is gone: the box runs its own event loop, and
    // handlers started from it then find the count at zero and get their own guard.
    QString failure;
    try {
        const Depth depth;
        handler();
        return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    Show(failure);
}

} // namespace ErrorDisplay
