#include "batch/OrderedAhead.h"

void keepUntilExit(std::vector<std::future<void>> workers)
{
    // Made first, so that the budget outlives the workers waited for at exit.
    DecodeBudget::shared();
    static std::mutex mutex;
    static std::vector<std::future<void>> ending;
    const std::lock_guard lock(mutex);
    std::erase_if(ending, [](const std::future<void> &worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    for (std::future<void> &worker : workers)
        ending.push_back(std::move(worker));
}
