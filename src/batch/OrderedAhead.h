#pragma once

#include "imaging/DecodeBudget.h"
#include "imaging/DecodeCancel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Keeps workers whose pool is gone, still ending after a cancel, so that the
// process waits for them only when it exits.
void keepUntilExit(std::vector<std::future<void>> workers);

// Runs a job for each index of a list on a few workers, at most `ahead`
// indices beyond the one taken, and hands the results out in list order: a
// loop over the list overlaps the slow part of its items while it still
// takes them one by one. Adding, the window's batch run and the command all
// read their files through one of these, each within the shared decode
// budget that the jobs enter themselves.
//
// A job asked to give way (WhenNoRoom::GiveWay) whose decode does not fit
// beside those running returns no result: its worker takes another index
// meanwhile, a smaller file say, and the index is tried again later. Two
// large files then take turns while the cores stay busy. A job is asked to
// wait instead when its worker has nothing else to take, and when the taker
// waits for it.
template <class Result>
class OrderedAhead {
public:
    // The job must end soon once `cancel` is cancelled, and returns nothing
    // only when it gave way as asked.
    using Job = std::function<std::optional<Result>(size_t index, const DecodeCancel &cancel, WhenNoRoom whenNoRoom)>;

    OrderedAhead(size_t count, size_t workers, size_t ahead, Job job)
        : state_(std::make_shared<State>(count, std::max<size_t>(ahead, 1), std::move(job)))
    {
        const size_t started = std::clamp<size_t>(workers, 1, std::max<size_t>(count, 1));
        for (size_t i = 0; i < started; ++i)
            workers_.push_back(std::async(std::launch::async, [state = state_] { state->work(); }));
    }

    // Cancels and does not wait: the jobs under way end on their own.
    ~OrderedAhead()
    {
        cancel();
        keepUntilExit(std::move(workers_));
    }

    OrderedAhead(const OrderedAhead &) = delete;
    OrderedAhead &operator=(const OrderedAhead &) = delete;

    // True when the next result is there, or none will come; waits at most `wait`.
    bool waitForNext(std::chrono::milliseconds wait) const
    {
        return state_->cancelled || state_->taken >= state_->futures.size()
               || state_->futures[state_->taken].wait_for(wait) == std::future_status::ready;
    }

    // The next index's result, waiting for it; once cancelled, or past the
    // end, a default result at once. A job's exception comes out here.
    Result next()
    {
        State &state = *state_;
        if (state.cancelled || state.taken >= state.futures.size())
            return Result{};
        std::future<Result> result = std::move(state.futures[state.taken]);
        result.wait();
        {
            const std::lock_guard lock(state.mutex);
            ++state.taken;
        }
        state.changed.notify_all();
        return result.get();
    }

    // Safe on any thread. No job starts any more, and those under way are
    // cancelled at their next tile of pixels.
    void cancel()
    {
        {
            const std::lock_guard lock(state_->mutex);
            state_->cancelled = true;
        }
        state_->decodeCancel.cancel();
        DecodeBudget::shared().wake();
        state_->changed.notify_all();
    }

    // Cancels, then waits for the jobs under way, which hold their files open.
    void finish()
    {
        cancel();
        for (std::future<void> &worker : workers_)
            worker.wait();
    }

private:
    struct State {
        State(size_t count, size_t ahead, Job job)
            : promises(count), ahead(ahead), job(std::move(job))
        {
            futures.reserve(count);
            for (std::promise<Result> &promise : promises)
                futures.push_back(promise.get_future());
        }

        void work()
        {
            // The indices that gave way on this worker since its last result:
            // it tries each again only after another has run.
            std::vector<size_t> passed;
            for (;;) {
                size_t index = 0;
                WhenNoRoom whenNoRoom = WhenNoRoom::GiveWay;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [this] { return cancelled || !gaveWay.empty() || mayStart(); });
                    if (cancelled || (gaveWay.empty() && started >= promises.size()))
                        return;
                    const auto untried = std::find_if(gaveWay.begin(), gaveWay.end(), [&passed](size_t given) {
                        return std::find(passed.begin(), passed.end(), given) == passed.end();
                    });
                    if (untried != gaveWay.end()) {
                        index = *untried;
                        gaveWay.erase(untried);
                    } else if (mayStart()) {
                        index = started++;
                    } else {
                        index = gaveWay.front();
                        gaveWay.erase(gaveWay.begin());
                        whenNoRoom = WhenNoRoom::Wait;
                    }
                    // The index the taker waits for gives way to none.
                    if (index <= taken)
                        whenNoRoom = WhenNoRoom::Wait;
                }
                try {
                    std::optional<Result> result = job(index, decodeCancel, whenNoRoom);
                    if (!result) {
                        {
                            const std::lock_guard lock(mutex);
                            gaveWay.insert(std::upper_bound(gaveWay.begin(), gaveWay.end(), index), index);
                        }
                        passed.push_back(index);
                        changed.notify_all();
                        continue;
                    }
                    promises[index].set_value(std::move(*result));
                } catch (...) {
                    promises[index].set_exception(std::current_exception());
                }
                passed.clear();
            }
        }

        bool mayStart() const { return started < promises.size() && started < taken + ahead; }

        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::promise<Result>> promises;
        std::vector<std::future<Result>> futures; // the taker's own
        std::atomic<bool> cancelled = false;
        size_t started = 0;
        std::vector<size_t> gaveWay; // started, given way, in list order
        std::atomic<size_t> taken = 0;
        const size_t ahead;
        const Job job;
        DecodeCancel decodeCancel;
    };

    std::shared_ptr<State> state_;
    std::vector<std::future<void>> workers_;
};
