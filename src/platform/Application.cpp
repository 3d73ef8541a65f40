/*
 * Runs Qt's event delivery inside a try block; once a failure has been shown, notify returns
 * false, which reports the event as not handled.
 */
#include "platform/Application.h"

#include "platform/ErrorDisplay.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorDisplay::Show(QString::fromUtf8(error.what()));
    } catch (...) {
        ErrorDisplay::Show(QStringLiteral("Unknown error"));
    }
    return false;
}
