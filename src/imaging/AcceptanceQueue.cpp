#include "imaging/AcceptanceQueue.h"

#include "imaging/Decoding.h"
#include "imaging/Imaging.h"

#include <algorithm>
#include <thread>

AcceptanceQueue::AcceptanceQueue(std::vector<std::optional<std::filesystem::path>> files)
    : files_(std::move(files))
    , ahead_(std::max(1u, std::thread::hardware_concurrency()))
{
    startChecks();
}

AcceptanceQueue::~AcceptanceQueue()
{
    for (std::future<Picture> &check : running_)
        check.wait();
    running_.clear();
    releaseFreedMemory();
}

void AcceptanceQueue::startChecks()
{
    while (running_.size() < ahead_ && started_ < files_.size()) {
        const std::optional<std::filesystem::path> &file = files_[started_++];
        if (file) {
            running_.push_back(std::async(std::launch::async, [path = *file] { return acceptPicture(path); }));
        } else {
            std::promise<Picture> none;
            none.set_value({});
            running_.push_back(none.get_future());
        }
    }
}

bool AcceptanceQueue::waitForNext(std::chrono::milliseconds wait) const
{
    return running_.empty() || running_.front().wait_for(wait) == std::future_status::ready;
}

Picture AcceptanceQueue::next()
{
    if (running_.empty())
        return {};
    Picture picture = running_.front().get();
    running_.pop_front();
    startChecks();
    return picture;
}
