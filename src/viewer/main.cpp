/*
 * Turns the command line into either a window run or a console run and returns its exit code. The
 * request is parsed before an application object exists, because its mode decides which kind is
 * made: the graphical one in RunWindow, or a plain QCoreApplication.
 */
#include "console/CommandLineRequest.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "viewer/AboutBox.h"
#include "viewer/MainForm.h"
#include "viewer/ViewerState.h"

#include <exception>
#include <iostream>
#include <memory>

namespace {

void SetApplicationNames() {
    QCoreApplication::setApplicationName(QStringLiteral("chunkscope"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
}

// Converts argv by hand, since QCoreApplication::arguments() needs an application object and none
// exists yet.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

// The window until it is closed: 0, or 1 after an error that escaped start-up or the loop.
int RunWindow(int argc, char** argv, const QString& fileName) {
    auto state = std::make_unique<ViewerState>();
    int code = 0;
    try {
        TApplication app(argc, argv);
        TApplication::setApplicationDisplayName(QStringLiteral("Chunkscope"));
        // The inner handler runs while the application still exists, so it can use ErrorDisplay; a
        // failure to build the application itself reaches the outer one and goes to the error
        // stream.
        try {
            TIFFForm form(*state);
            form.show();
            if (!fileName.isEmpty()) {
                ErrorDisplay::RunHandler([&] { form.OpenFile(fileName); });
            }
            code = TApplication::exec();
        } catch (const std::exception& error) {
            ErrorDisplay::Show(QString::fromUtf8(error.what()));
            code = 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "chunkscope: " << error.what() << '\n';
        code = 1;
    }
    // Form and application are gone by now, so the state outlives both.
    state.reset();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    SetApplicationNames();
    const CommandLineRequest request = ParseCommandLine(Arguments(argc, argv));
    if (request.What == CommandLineRequest::Mode::Window) {
        return RunWindow(argc, argv, request.File);
    }
    // The console modes need no display.
    const QCoreApplication app(argc, argv);
    return RunConsoleRequest(request, std::cout, std::cerr);
}
