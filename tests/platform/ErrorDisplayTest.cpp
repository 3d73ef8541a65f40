/*
 * Checks that an exception thrown in a handler becomes a shown text and does not stop what comes
 * after, and that name and pattern pairs turn into Qt file filters. The fixture replaces the
 * display's sink with a list, which the tests then read. Errors take two ways there: through
 * RunHandler, and out of an event while the event loop runs.
 */
#include "platform/ErrorDisplay.h"
#include "platform/Application.h"
#include "platform/FileDialogs.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ErrorDisplayTest : public ::testing::Test {
protected:
    ErrorDisplayTest() {
        ErrorDisplay::SetSink([this](const QString& text) { shown << text; });
    }
    // The sink's lambda holds this fixture's address, so it has to be replaced before the list
    // goes.
    ~ErrorDisplayTest() override { ErrorDisplay::SetSink({}); }
    QStringList shown;
};

TEST_F(ErrorDisplayTest, AnErrorEndsTheOutermostHandlerAndIsShownOnce) {
    std::vector<std::string> steps;
    ErrorDisplay::RunHandler([&] {
        steps.emplace_back("outer");
        ErrorDisplay::RunHandler([&] {
            steps.emplace_back("nested");
            throw std::runtime_error("Stream read error");
        });
        // Must not run: the error from the nested call ends the outer handler too.
        steps.emplace_back("outer continued");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"outer", "nested"}));
    EXPECT_EQ(shown, QStringList{"Stream read error"});
    // The guard is ready for the next event.
    ErrorDisplay::RunHandler([] { throw std::runtime_error("second"); });
    EXPECT_EQ(shown.size(), 2);
}

// An object whose event handler fails, as a handler of the window may.
class FailingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("Bitmap image is not valid");
        }
        return QObject::event(event);
    }
};

TEST_F(ErrorDisplayTest, AnErrorEscapingAnEventReachesTheDisplayAndTheLoopGoesOn) {
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] {
        ErrorDisplay::RunHandler([] { throw std::runtime_error("Stream read error"); });
    });
    FailingObject failing;
    bool loopWentOn = false;
    QTimer::singleShot(0, [&] { button.click(); });
    // Qt owns the posted event and delivers it once exec() runs.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTimer::singleShot(10, [&] {
        loopWentOn = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    EXPECT_TRUE(loopWentOn);
    // The two errors have no fixed order here, so the texts are looked up rather than compared by
    // position.
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.contains("Stream read error"));
    EXPECT_TRUE(shown.contains("Bitmap image is not valid"));
}

TEST(QtFilter, TranslatesNamePatternPairs) {
    EXPECT_EQ(QtFilter("IFF Files|*.*"), "IFF Files (*.*)");
    EXPECT_EQ(QtFilter("All Files (*.*)|*.*"), "All Files (*.*)");
    EXPECT_EQ(QtFilter("Bitmaps|*.bmp;*.dib|All|*"), "Bitmaps (*.bmp *.dib);;All (*)");
    EXPECT_EQ(QtFilter(""), "");
}

} // namespace
