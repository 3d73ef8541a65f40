/*
 * Runs RunOnWorkers with real threads and checks its promises through atomic counters that the
 * tasks share. Further tests cover how WorkerCount settles on a number and how UsableCores follows
 * the thread's CPU affinity. The affinity test changes the state of the calling thread and puts it
 * back at its end.
 */
#include "export/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sched.h>
#include <vector>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPool, RunsEveryTaskOnceWithNoMoreThanItsWorkersAtATime) {
    constexpr std::size_t Tasks = 200;
    std::vector<std::atomic<int>> runs(Tasks);
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<bool> badWorker{false};
    RunOnWorkers(Tasks, 4, {}, [&](std::size_t index, unsigned worker) {
        const int now = ++running;
        // Raises the maximum without a lock. When the exchange fails, seen is reloaded with the
        // current value, so the loop ends once this thread has stored now or another has stored at
        // least as much.
        for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
        }
        badWorker = badWorker || worker >= 4;
        ++runs[index];
        // Keeps tasks alive long enough to overlap; without it one worker might finish them so
        // fast that mostAtOnce stays at 1.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        --running;
    });
    for (const auto& count : runs) {
        EXPECT_EQ(count, 1);
    }
    EXPECT_LE(mostAtOnce, 4);
    EXPECT_GT(mostAtOnce, 1);
    EXPECT_FALSE(badWorker);
}

TEST(WorkerPool, AnEscapingExceptionIsThrownOnceTheWorkersHaveEnded) {
    std::atomic<int> ran{0};
    EXPECT_THROW(RunOnWorkers(50, 3, {},
                              [&](std::size_t index, unsigned) {
                                  ++ran;
                                  if (index == 10) {
                                      throw std::runtime_error("task 10");
                                  }
                              }),
                 std::runtime_error);
    // Tasks are handed out in index order, so 0 to 10 have all started when task 10 throws, which
    // makes 11. More may have run on the other workers, hence no upper bound.
    EXPECT_GE(ran, 11);
}

TEST(WorkerPool, CountsWorkersByTasksAndCores) {
    EXPECT_EQ(WorkerCount(4, 2), 2U);
    EXPECT_EQ(WorkerCount(4, 0), 1U);
    EXPECT_EQ(WorkerCount(3, 100), 3U);
    EXPECT_GE(WorkerCount(0, 100), 1U);
}

// As taskset or a container limits it: the cores this thread may run on, not the machine's.
TEST(WorkerPool, OneWorkerPerCoreTheProcessMayUse) {
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof(before), &before), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            allowed.push_back(cpu);
        }
    }
    // Tries one core, then two if the process has them. The cores come from the allowed list
    // because their numbers need not start at 0.
    for (std::size_t count = 1; count <= std::min<std::size_t>(2, allowed.size()); ++count) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t i = 0; i < count; ++i) {
            CPU_SET(allowed[i], &some);
        }
        ASSERT_EQ(::sched_setaffinity(0, sizeof(some), &some), 0);
        EXPECT_EQ(UsableCores(), count);
        EXPECT_EQ(WorkerCount(0, 100), count);
        EXPECT_EQ(WorkerCount(5, 100), 5U) << "a number asked for is kept";
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof(before), &before), 0);
}

} // namespace
