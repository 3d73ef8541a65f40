#include "platform/Application.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Without a display the window gets a desktop of a common size (the offscreen platform's own
// screen is 800 x 800, narrower than the window's prescribed size).
void UseCommonScreen(const QTemporaryDir& folder) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && std::string(platform) != "offscreen") {
        return;
    }
    const std::string config = folder.filePath(QStringLiteral("screen.json")).toStdString();
    std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0, )"
                          << R"("width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    UseCommonScreen(folder);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
