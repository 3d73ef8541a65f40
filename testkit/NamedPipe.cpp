/*
 * Makes a FIFO and detects code that gets stuck opening it. BlocksWhile runs the work on the
 * calling thread while a watchdog thread waits on a condition variable; once Patience has passed,
 * the watchdog keeps trying the write end, which releases a waiting reader.
 */
#include "testkit/NamedPipe.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace testkit {

namespace {
// Far longer than any refused open takes, even under the sanitizers.
constexpr auto Patience = std::chrono::seconds(5);
constexpr auto Poll = std::chrono::milliseconds(10);

void MakePipe(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a named pipe at " + path);
    }
}
} // namespace

NamedPipe::NamedPipe() : path_(fresh_.Path()) {
    MakePipe(path_);
}

NamedPipe::NamedPipe(std::string path) : path_(std::move(path)) {
    // mkfifo fails when the path already exists, so the old file has to go first.
    std::filesystem::remove(path_);
    MakePipe(path_);
}

NamedPipe::~NamedPipe() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

bool NamedPipe::BlocksWhile(const std::function<void()>& work) const {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool blocked = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, Patience, [&] { return done; })) {
            return;
        }
        // Opening the write end without waiting succeeds only while a reader has it open.
        while (!finished.wait_for(lock, Poll, [&] { return done; })) {
            // Without a reader this fails at once and the loop polls again, so the watchdog still
            // notices when the work ends.
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                blocked = true;
                ::close(writer);
            }
        }
    });
    work();
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    // Joining first makes it sound to read `blocked` without the lock.
    watchdog.join();
    return blocked;
}

} // namespace testkit
