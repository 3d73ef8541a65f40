#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// What one run of the program itself printed and how it ended.
struct ProgramRun {
    int Code = -1;
    QByteArray Out;
    QByteArray Errors;
};

// Runs the program with a window platform that does not exist, so a console mode that touched
// the display would fail to start; in `folder` when one is given. Its output streams are pipes,
// not terminals.
inline ProgramRun RunProgram(const QStringList& arguments, const QString& folder = {}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    program.setProcessEnvironment(environment);
    if (!folder.isEmpty()) {
        program.setWorkingDirectory(folder);
    }
    program.start(QStringLiteral(CHUNKSCOPE_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}
