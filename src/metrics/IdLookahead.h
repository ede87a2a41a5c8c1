#pragma once
// Finds the elements of a metrics file's lines on a second thread, ahead of the reader.
//
// Most of the time of reading a large metrics file goes to the lines whose element has to
// be searched for in the registry, each one or two cache misses: the first block of a file,
// and blocks of other elements than the block before. The lookahead reads the same file on
// its own, line by line as the reader does, and reads the registry's slot for the first
// field of each line the reader will probably search for, so that the reader finds the
// likely element waiting and only has to check its id. Lines the reader has already passed
// are left to it.
//
// The lookahead reads nothing but the file and the registry, which nothing changes while a
// metrics file is read.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class IdRegistry;
class UMLElement;

class IdLookahead {
public:
    // A file smaller than this is read before a thread would pay for itself.
    static constexpr std::uintmax_t defaultMinimumSize = std::uintmax_t{256} << 10;

    // Starts on the file's first line. Where the file is smaller than `minimumSize`, or
    // the file or the thread cannot be had, the lookahead looks nothing up and the reader
    // searches for every element itself.
    IdLookahead(const std::string& fileName, const IdRegistry& registry,
                std::uintmax_t minimumSize = defaultMinimumSize);
    ~IdLookahead(); // stops the thread and waits for it
    IdLookahead(const IdLookahead&) = delete;
    IdLookahead& operator=(const IdLookahead&) = delete;

    // Waits until the thread has come to the end of the file.
    void wait();
    // Tells that the reader has come to line n of the file (counted from 0): the lookahead
    // no longer searches for the lines before it.
    void reached(std::size_t n) { readerLine_.store(n, std::memory_order_relaxed); }

    // Whether line n of the file has been looked up, with a first field of this hash; then
    // `candidate` is the element registered under an id of that hash, which the caller
    // checks against its id, or null where the registry holds no id of that hash. The hash
    // also tells that the line is the one the reader has, should the file have changed
    // between the two readings.
    bool lookedUp(std::size_t n, std::uint64_t hash, UMLElement*& candidate) const {
        if (n >= done_.load(std::memory_order_acquire))
            return false;
        const Entry& entry = chunks_[n / chunkLines][n % chunkLines];
        if (!entry.lookedUp || entry.hash != hash)
            return false;
        candidate = entry.candidate;
        return true;
    }

private:
    struct Entry {
        std::uint64_t hash;
        UMLElement* candidate;
        bool lookedUp;
    };
    static constexpr std::size_t chunkLines = 4096;

    void run(const std::string& fileName) noexcept;
    void readAhead(const std::string& fileName);

    const IdRegistry& registry_;
    // The results by line, a chunk at a time; the thread makes a chunk before it publishes
    // its first line. Sized from the file's size, which bounds its number of lines.
    std::vector<std::unique_ptr<Entry[]>> chunks_;
    alignas(64) std::atomic<std::size_t> done_{0}; // the lines whose results stand
    alignas(64) std::atomic<std::size_t> readerLine_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
