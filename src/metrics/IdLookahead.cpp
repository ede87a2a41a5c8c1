#include "metrics/IdLookahead.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "common/DataFiles.h"
#include "common/TextLines.h"
#include "metrics/MetricFields.h"
#include "xmi/IdRegistry.h"

IdLookahead::IdLookahead(const std::string& fileName, const IdRegistry& registry,
                         std::uintmax_t minimumSize)
    : registry_(registry) {
    std::error_code error;
    const auto size = std::filesystem::file_size(fileName, error);
    if (error || size < minimumSize)
        return;
    try {
        // Every line but the last ends with a line feed.
        chunks_.resize(static_cast<std::size_t>(size) / chunkLines + 1);
        thread_ = std::thread([this, fileName] { run(fileName); });
    } catch (const std::exception&) {
        // Without a thread the reader does all the searching.
        chunks_.clear();
    }
}

IdLookahead::~IdLookahead() {
    stop_.store(true, std::memory_order_relaxed);
    wait();
}

void IdLookahead::wait() {
    if (thread_.joinable())
        thread_.join();
}

void IdLookahead::run(const std::string& fileName) noexcept {
    try {
        readAhead(fileName);
    } catch (const std::exception&) {
        // Out of memory: the lines not done yet are left to the reader.
    }
}

void IdLookahead::readAhead(const std::string& fileName) {
    std::ifstream in;
    if (!openForReading(in, fileName))
        return;
    TextLineReader lines(in);
    // The hashes of the first fields of the lines of the run (the lines between two empty
    // lines) being read, and of the last run of three lines or more, a block of element
    // values as a rule. A line with the same first field as the same line of that run is
    // most likely taken by the reader as naming the element it found there, without a
    // search.
    std::vector<std::uint64_t> run;
    std::vector<std::uint64_t> previousRun;
    // The lines of a batch to be looked up.
    struct Search {
        std::size_t line;
        std::uint64_t hash;
    };
    std::vector<Search> searches;
    constexpr std::size_t batchLines = 64;

    std::size_t n = 0;
    for (bool more = true; more && !stop_.load(std::memory_order_relaxed);) {
        searches.clear();
        const std::size_t readerLine = readerLine_.load(std::memory_order_relaxed);
        const std::size_t first = n;
        std::string_view line;
        for (; n - first < batchLines; ++n) {
            if (n / chunkLines == chunks_.size() || !lines.next(line)) {
                more = false;
                break;
            }
            auto& chunk = chunks_[n / chunkLines];
            if (!chunk)
                chunk = std::make_unique<Entry[]>(chunkLines); // every line not looked up
            if (line.empty()) {
                if (run.size() >= 3)
                    previousRun.swap(run);
                run.clear();
                continue;
            }
            ValueFields fields;
            if (!splitFields(line, fields)) {
                run.push_back(0);
                continue;
            }
            const std::uint64_t hash = IdRegistry::hashOf(fields.first);
            const std::size_t position = run.size();
            run.push_back(hash);
            if (n < readerLine || (position < previousRun.size() && previousRun[position] == hash))
                continue;
            registry_.prefetch(hash);
            searches.push_back({n, hash});
        }
        // Only the slots are read: the reader, which writes to the element anyway, checks
        // its id.
        for (const Search& search : searches) {
            Entry& entry = chunks_[search.line / chunkLines][search.line % chunkLines];
            entry.hash = search.hash;
            entry.candidate = registry_.likely(search.hash);
            entry.lookedUp = true;
        }
        done_.store(n, std::memory_order_release);
    }
}
