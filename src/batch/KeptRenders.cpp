/*
 * Stores encoded JPEG renders end to end in one unlinked temporary file, held by a single
 * process-wide Store under a mutex. The free functions turn a picture, output shape and brightness
 * into a RenderKey for the store, and pictures that are not from a file are never kept. The file
 * is opened on the first keep, and its budget is fixed then. Each take or replacement punches its
 * entry's bytes out of the file; once no entry is left the file is truncated and offsets start
 * again at zero.
 */
#include "batch/KeptRenders.h"

#include "files/FileIo.h"
#include "files/XdgFolders.h"
#include "batch/RenderKey.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <list>
#include <mutex>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One kept JPEG: where its bytes sit in the store file and how it was encoded.
struct Kept {
    RenderKey key;
    KeptEncoding encoding;
    int64_t offset = 0;
    int64_t size = 0;
};

// The user's cache folder first: it is on disk where the temporary folder
// may be memory.
std::vector<fs::path> storeFolders()
{
    std::vector<fs::path> folders;
    if (const fs::path cache = cacheHome(); !cache.empty())
        folders.push_back(cache / "pictavo");
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (!error)
        folders.push_back(temporary);
    return folders;
}

// A file without a name, which no other program can open and which is gone
// once closed; a file system without such files gets a named one, unlinked
// at once.
int openStoreFile(const fs::path &folder)
{
    std::error_code error;
    // A folder that cannot be created makes the open below fail, and the caller moves on to the
    // next folder.
    fs::create_directories(folder, error);
    const int nameless = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (nameless >= 0)
        return nameless;
    std::string name = (folder / "kept-renders-XXXXXX").native();
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

class Store {
public:
    ~Store() { close(); }

    bool fits()
    {
        const std::lock_guard lock(mutex_);
        return !full_;
    }

    bool keep(RenderKey key, const KeptEncoding &encoding, const std::string &jpeg)
    {
        const std::lock_guard lock(mutex_);
        // Keeping a render again drops the earlier entry first, punching out its bytes.
        if (const auto same = find(key); same != kept_.end())
            erase(same);
        if (full_ || !open())
            return false;
        const auto size = int64_t(jpeg.size());
        // A full disk ends the keeping as the budget does.
        if (end_ + size > budget_ || !writeAllAt(fd_, jpeg, end_)) {
            full_ = true;
            return false;
        }
        kept_.push_back({std::move(key), encoding, end_, size});
        // end_ never moves back while entries remain, so the budget bounds the bytes written since
        // the store was last empty, not the bytes still kept: with a 1 GiB budget, taking a kept
        // 100 MiB render does not make room for another 100 MiB.
        end_ += size;
        return true;
    }

    bool has(const RenderKey &key)
    {
        const std::lock_guard lock(mutex_);
        return find(key) != kept_.end();
    }

    std::optional<std::string> take(const RenderKey &key, const KeptEncoding &encoding)
    {
        const std::lock_guard lock(mutex_);
        const auto found = find(key);
        // A different encoding leaves the entry in place for a later take that matches.
        if (found == kept_.end() || !(found->encoding == encoding))
            return std::nullopt;
        std::string jpeg(size_t(found->size), '\0');
        const bool read = readAllAt(fd_, jpeg, found->offset);
        // The entry goes even when the read fails, so each render is handed out at most once.
        erase(found);
        if (!read)
            return std::nullopt;
        return jpeg;
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        kept_.clear();
        close();
    }

private:
    bool open()
    {
        if (fd_ >= 0)
            return true;
        for (const fs::path &folder : storeFolders()) {
            fd_ = openStoreFile(folder);
            if (fd_ < 0)
                continue;
            struct statvfs space {};
            // With 1.5 GiB free the budget is 750 MiB, below the 1 GiB cap; when fstatvfs fails
            // the budget is zero, so the first keep marks the store full.
            const int64_t freeBytes = ::fstatvfs(fd_, &space) == 0 ? int64_t(space.f_bavail) * int64_t(space.f_frsize) : 0;
            budget_ = std::min(keptRendersBudgetBytes, freeBytes / 2);
            return true;
        }
        // No folder gave a file, so fits() stays false until clear() resets the store.
        full_ = true;
        return false;
    }

    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        end_ = 0;
        budget_ = 0;
        // Resetting full_ and budget_ here makes the next keep open a new file and compute a fresh
        // budget.
        full_ = false;
    }

    std::list<Kept>::iterator find(const RenderKey &key)
    {
        return std::find_if(kept_.begin(), kept_.end(), [&key](const Kept &kept) { return kept.key == key; });
    }

    // A file written and taken gives its disk space back at once, while the
    // run writes the same bytes elsewhere.
    void erase(std::list<Kept>::iterator kept)
    {
        ::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, kept->offset, kept->size);
        kept_.erase(kept);
        // Emptying the list is the only point besides close where the write offset and the full
        // mark go back.
        if (kept_.empty()) {
            ::ftruncate(fd_, 0);
            end_ = 0;
            full_ = false;
        }
    }

    std::mutex mutex_;
    std::list<Kept> kept_;
    int fd_ = -1;
    int64_t end_ = 0;
    int64_t budget_ = 0;
    bool full_ = false;
};

Store &store()
{
    // Created on first use; its destructor closes the store file when the program exits.
    static Store kept;
    return kept;
}

} // namespace

bool keptRenderFits()
{
    return store().fits();
}

bool keepRender(const Picture &source, const OutputShape &output, int brightness, const KeptEncoding &encoding,
                const std::string &jpeg)
{
    if (!source.isFromFile() || jpeg.empty())
        return false;
    return store().keep(renderKeyOf(source, output, brightness), encoding, jpeg);
}

bool hasKeptRender(const Picture &source, const OutputShape &output, int brightness)
{
    return source.isFromFile() && store().has(renderKeyOf(source, output, brightness));
}

std::optional<std::string> takeKeptJpeg(const Picture &source, const OutputShape &output, int brightness,
                                        const KeptEncoding &encoding)
{
    if (!source.isFromFile())
        return std::nullopt;
    return store().take(renderKeyOf(source, output, brightness), encoding);
}

void forgetKeptRenders()
{
    store().clear();
}
