#pragma once

#include "testkit/TempFile.h"

#include <functional>
#include <string>

namespace testkit {

// A named pipe (FIFO), removed on destruction. Nothing writes to it: a plain open for reading
// waits for a writer for ever.
class NamedPipe {
public:
    // A pipe at a fresh temporary path.
    NamedPipe();
    // Puts a pipe in the place of whatever `path` names (a file a test has opened, say).
    explicit NamedPipe(std::string path);
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;
    ~NamedPipe();

    [[nodiscard]] const std::string& Path() const { return path_; }

    // Runs `work` and says whether it got stuck opening the pipe: a reader still waiting after
    // a few seconds is let go (a writer opens and closes the pipe, so it reads an empty
    // stream), so a test of code that blocks fails instead of hanging.
    bool BlocksWhile(const std::function<void()>& work) const;

private:
    TempFile fresh_;
    std::string path_;
};

} // namespace testkit
