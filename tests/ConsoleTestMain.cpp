#include <QCoreApplication>

#include <gtest/gtest.h>

// The console modes run on a core application, as the program runs them: no display, no
// window library.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
