#include "batch/RenderAhead.h"

#include "imaging/DecodeCancel.h"
#include "imaging/DecodeLimits.h"
#include "batch/KeptRenders.h"
#include "batch/RenderKey.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <list>
#include <map>
#include <mutex>

namespace {

// Renders waiting to be taken, running or done: how many at most, how many
// run at once, and how much memory those running may need together (one
// always runs).
constexpr size_t largestAhead = 8;
constexpr int aheadRunning = 2;

// Lets the renders run a few at a time, within the memory budget, in the
// order they were asked for, so that the next one wanted is always among the
// first; one that would not fit next to those running lets a later, smaller
// one go first. Those still waiting when they are forgotten do not run.
class AheadGate {
public:
    struct Ticket {
        uint64_t number;
        uint64_t generation;
        int64_t workingBytes;
    };

    Ticket take(int64_t workingBytes)
    {
        const std::lock_guard lock(mutex_);
        const Ticket ticket{issued_++, generation_, workingBytes};
        waiting_.emplace(ticket.number, workingBytes);
        return ticket;
    }

    // False when the ticket was forgotten; then the render is not wanted.
    bool enter(const Ticket &ticket)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return mayEnter(ticket); });
        waiting_.erase(ticket.number);
        const bool wanted = ticket.generation == generation_;
        if (wanted) {
            ++running_;
            workingBytes_ += ticket.workingBytes;
        }
        changed_.notify_all();
        return wanted;
    }

    void leave(const Ticket &ticket)
    {
        const std::lock_guard lock(mutex_);
        --running_;
        workingBytes_ -= ticket.workingBytes;
        changed_.notify_all();
    }

    void forgetWaiting()
    {
        const std::lock_guard lock(mutex_);
        ++generation_;
        changed_.notify_all();
    }

private:
    bool fits(int64_t bytes) const
    {
        return running_ < aheadRunning && (running_ == 0 || workingBytes_ + bytes <= sideBySideDecodeBytes);
    }

    bool mayEnter(const Ticket &ticket) const
    {
        if (ticket.generation != generation_)
            return true;
        if (!fits(ticket.workingBytes))
            return false;
        for (const auto &[number, bytes] : waiting_) {
            if (number == ticket.number)
                return true;
            if (fits(bytes))
                return false;
        }
        return true;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<uint64_t, int64_t> waiting_;
    uint64_t issued_ = 0;
    uint64_t generation_ = 0;
    int running_ = 0;
    int64_t workingBytes_ = 0;
};

AheadGate &aheadGate()
{
    static AheadGate gate;
    return gate;
}

struct RenderAhead {
    RenderKey key;
    std::shared_future<RenderResult> result;
};

// Touched only by the thread that asks for renders.
std::list<RenderAhead> &rendersAhead()
{
    static std::list<RenderAhead> ahead;
    return ahead;
}

// Cancels the renders of the ones forgotten. Touched only by the thread that
// asks for renders.
std::shared_ptr<DecodeCancel> &aheadCancel()
{
    static std::shared_ptr<DecodeCancel> cancel = std::make_shared<DecodeCancel>();
    return cancel;
}

} // namespace

bool renderAhead(const Picture &source, PixelSize output, int brightness)
{
    if (!source.isFromFile() || output.width < 1 || output.height < 1)
        return true;
    const int64_t workingBytes = renderWorkingBytes(source, output);
    if (workingBytes < 0 || hasKeptRender(source, output, brightness))
        return true;
    auto &ahead = rendersAhead();
    const RenderKey key = renderKeyOf(source, output, brightness);
    if (std::any_of(ahead.begin(), ahead.end(), [&key](const RenderAhead &entry) { return entry.key == key; }))
        return true;
    if (ahead.size() >= largestAhead)
        return false;
    const AheadGate::Ticket ticket = aheadGate().take(workingBytes);
    // The source handle is copied into the task, which keeps it alive.
    ahead.push_back({key, std::async(std::launch::async, [source, output, brightness, ticket, cancel = aheadCancel()] {
                              if (!aheadGate().enter(ticket))
                                  return RenderResult{{}, "forgotten"};
                              const struct Leave {
                                  const AheadGate::Ticket &ticket;
                                  ~Leave() { aheadGate().leave(ticket); }
                              } leave{ticket};
                              return renderUncached(source, output, brightness, cancel.get());
                          }).share()});
    return true;
}

void offerRenderAhead(const Picture &source, PixelSize output, int brightness, const Picture &shown)
{
    if (!source.isFromFile() || shown.isNull())
        return;
    std::promise<RenderResult> ready;
    ready.set_value({shown, {}});
    rendersAhead().push_back({renderKeyOf(source, output, brightness), ready.get_future().share()});
}

namespace {
std::list<RenderAhead>::iterator findRenderAhead(const Picture &source, PixelSize output, int brightness)
{
    auto &ahead = rendersAhead();
    if (!source.isFromFile())
        return ahead.end();
    const RenderKey key = renderKeyOf(source, output, brightness);
    return std::find_if(ahead.begin(), ahead.end(), [&key](const RenderAhead &entry) { return entry.key == key; });
}
} // namespace

bool renderAheadReady(const Picture &source, PixelSize output, int brightness, std::chrono::milliseconds wait)
{
    const auto found = findRenderAhead(source, output, brightness);
    return found == rendersAhead().end() || found->result.wait_for(wait) == std::future_status::ready;
}

namespace {
std::optional<RenderResult> takeRenderAhead(const Picture &source, PixelSize output, int brightness)
{
    auto &ahead = rendersAhead();
    const auto found = findRenderAhead(source, output, brightness);
    if (found == ahead.end())
        return std::nullopt;
    const std::shared_future<RenderResult> result = found->result;
    ahead.erase(found);
    return result.get();
}
} // namespace

RenderResult renderTakingAhead(const Picture &source, PixelSize output, int brightness, bool keepAlpha)
{
    const bool flattened = !keepAlpha || !source.hasAlpha();
    if (std::optional<RenderResult> ahead = flattened ? takeRenderAhead(source, output, brightness) : std::nullopt)
        return *ahead;
    return render(source, output, brightness, keepAlpha);
}

void forgetRendersAhead()
{
    aheadGate().forgetWaiting();
    aheadCancel()->cancel();
    // Waits for the renders still running, which hold their files open; cancelled, they end soon.
    for (RenderAhead &entry : rendersAhead())
        entry.result.wait();
    rendersAhead().clear();
    aheadCancel() = std::make_shared<DecodeCancel>();
}
