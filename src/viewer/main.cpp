#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "viewer/CommandLine.h"
#include "viewer/MainForm.h"

#include <QCommandLineParser>

#include <cstring>
#include <exception>
#include <iostream>
#include <memory>

namespace {

// `--list` needs no display, so it is answered before any window system is touched.
int ListWithoutWindow(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            return ListFile(argv[i + 1], std::cout, std::cerr);
        }
    }
    return -1;
}

bool AsksForList(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            return true;
        }
    }
    return false;
}

// The options, shared by the console answers and the window start.
void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Read-only viewer for IFF 2.5 resource files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("list"),
                      QStringLiteral("Print the summary and chunk list of FILE and exit."),
                      QStringLiteral("FILE")});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The file to open."));
}

bool AsksForConsoleAnswer(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0) {
                return true;
            }
        }
    }
    return false;
}

void SetApplicationNames() {
    QCoreApplication::setApplicationName(QStringLiteral("chunkscope"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CHUNKSCOPE_VERSION));
}

} // namespace

int main(int argc, char** argv) {
    if (AsksForList(argc, argv)) {
        const int code = ListWithoutWindow(argc, argv);
        if (code >= 0) {
            return code;
        }
        std::cerr << "chunkscope: --list needs a FILE\n";
        return 2;
    }
    if (AsksForConsoleAnswer(argc, argv)) {
        // Help and version need no display either; process() prints and exits.
        QCoreApplication app(argc, argv);
        SetApplicationNames();
        QCommandLineParser parser;
        DescribeOptions(parser);
        parser.process(app);
        return 0;
    }
    auto state = std::make_unique<ViewerState>();
    try {
        TApplication app(argc, argv);
        SetApplicationNames();
        TApplication::setApplicationDisplayName(QStringLiteral("Chunkscope"));
        QCommandLineParser parser;
        DescribeOptions(parser);
        parser.process(app);
        try {
            TIFFForm form(*state);
            form.show();
            if (!parser.positionalArguments().isEmpty()) {
                ErrorDisplay::RunHandler(
                    [&] { form.OpenFile(parser.positionalArguments().constFirst()); });
            }
            TApplication::exec();
        } catch (const std::exception& error) {
            ErrorDisplay::Show(QString::fromUtf8(error.what()));
        }
    } catch (const std::exception& error) {
        std::cerr << "chunkscope: " << error.what() << '\n';
    }
    state.reset();
    return 0;
}
