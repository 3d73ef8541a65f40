#pragma once

#include <QApplication>

// The application object. An exception escaping any event is shown by the error display
// and the event loop goes on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
