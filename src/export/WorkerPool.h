#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>

// The cores this process may run on (its affinity, as taskset or a container sets it), at least 1.
unsigned UsableCores();

// The threads to use for `tasks` tasks when asked for `wanted` (0: one per core this process
// may use): at least one, never more than there are tasks.
unsigned WorkerCount(unsigned wanted, std::size_t tasks);

// Runs task(index, worker) for every index in [0, count) on `workers` threads (worker is
// 0..workers - 1); each thread takes the next index once it is done with one, so no more than
// `workers` tasks are under way at a time. Once stop is requested no further index is handed
// out. The first exception a task lets out is thrown again once every thread has ended.
void RunOnWorkers(std::size_t count, unsigned workers, const std::stop_token& stop,
                  const std::function<void(std::size_t index, unsigned worker)>& task);
