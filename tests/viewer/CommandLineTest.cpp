/*
 * Runs ListFile against small files and checks its return code together with its two streams. A
 * readable archive gives 0 and a listing on the first stream with nothing on the second, while a
 * missing, foreign or irregular file gives 1 and a single line on the second.
 */
#include "viewer/CommandLine.h"

#include "testkit/IffWriter.h"
#include "testkit/NamedPipe.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

TEST(ListFile, PrintsSummaryEntriesAndDetails) {
    testkit::TempFile temp;
    testkit::IffWriter file;
    file.Chunk("SPR2", 128, "Main", testkit::Bytes(4, 0));
    file.WriteTo(temp.Path());
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(ListFile(temp.Path(), out, errors), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("--Resource Map Not available--\n*File*\n#128: \"Main\" (SPR2)\n"
                        "--Resource--\nType: SPR2\n"),
              std::string::npos);
    EXPECT_NE(text.find("Data Size: 4\n"), std::string::npos);
    EXPECT_TRUE(errors.str().empty());
}

TEST(ListFile, FailsWithOneLineForUnreadableOrForeignFiles) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(ListFile("/nonexistent/x.iff", out, errors), 1);
    const std::string message = errors.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);

    testkit::TempFile temp;
    // The file can be read but has the wrong signature, so the header section still goes to the
    // output before the failure is reported.
    testkit::IffWriter().Signature("RIFF").WriteTo(temp.Path());
    std::ostringstream out2;
    std::ostringstream errors2;
    EXPECT_EQ(ListFile(temp.Path(), out2, errors2), 1);
    EXPECT_NE(out2.str().find("--Header--\n"), std::string::npos);
    const std::string message2 = errors2.str();
    EXPECT_EQ(std::count(message2.begin(), message2.end(), '\n'), 1);
}

TEST(ListFile, RefusesANamedPipeAtOnce) {
    const testkit::NamedPipe pipe;
    std::ostringstream out;
    std::ostringstream errors;
    // Starts at the success value, so the 1 expected below shows that the call inside the lambda
    // ran and refused the pipe.
    int code = 0;
    EXPECT_FALSE(pipe.BlocksWhile([&] { code = ListFile(pipe.Path(), out, errors); }));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(errors.str(), "Cannot open file \"" + pipe.Path() + "\". Not a regular file\n");
    EXPECT_TRUE(out.str().empty());
}

} // namespace
