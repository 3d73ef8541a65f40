/*
 * Spreads numbered tasks over threads that draw their indices from one shared atomic counter, so
 * no index is run twice. The calling thread works too, as worker 0, and returns only after the
 * others are joined. RunOnWorkers takes its thread count as given; WorkerCount is there to work it
 * out from the cores and the tasks.
 */
#include "export/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif
#include <vector>

unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
    }
#endif
    // hardware_concurrency may answer 0 when the number is unknown.
    return std::max(1U, std::thread::hardware_concurrency());
}

unsigned WorkerCount(unsigned wanted, std::size_t tasks) {
    const unsigned cores = UsableCores();
    const std::size_t chosen = std::min<std::size_t>(wanted == 0 ? cores : wanted, tasks);
    // Asked for 8 with 3 tasks this gives 3; with no tasks it still gives 1.
    return static_cast<unsigned>(std::max<std::size_t>(chosen, 1));
}

void RunOnWorkers(std::size_t count, unsigned workers, const std::stop_token& stop,
                  const std::function<void(std::size_t index, unsigned worker)>& task) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&](unsigned worker) {
        for (std::size_t index = next++; index < count && !stop.stop_requested(); index = next++) {
            try {
                task(index, worker);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
                // Only the failing worker stops; the others go on taking indices.
                return;
            }
        }
    };
    {
        // The jthreads join when this block ends, so the failure can be read below without the
        // lock.
        std::vector<std::jthread> threads;
        threads.reserve(workers);
        for (unsigned worker = 1; worker < workers; ++worker) {
            threads.emplace_back(work, worker);
        }
        work(0);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
