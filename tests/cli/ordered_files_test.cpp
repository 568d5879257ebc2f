#include "find/ordered_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace morvik::cli {
namespace {

// Occurrences numbered by their file and their place in it, so that the order shows.
GuidOccurrence Numbered(std::size_t file, std::size_t k) {
    GuidOccurrence occurrence;
    occurrence.line = file;
    occurrence.column = k;
    return occurrence;
}

OrderedFiles::List ListOf(std::size_t files) {
    return [files](const std::function<void()>& add) {
        for (std::size_t k = 0; k < files; ++k) add();
    };
}

// The same read for every thread, for reads that keep nothing of their own.
OrderedFiles::MakeRead Shared(OrderedFiles::Read read) {
    return [read] { return read; };
}

// Files of different sizes read at different speeds on four threads: everything arrives, in the
// order one thread would have handed it over.
TEST(OrderedFiles, HandsFindingsOverInTheOrderOfTheFiles) {
    constexpr std::size_t kFiles = 300;
    std::vector<std::size_t> sizes(kFiles);
    std::mt19937 random(17);
    for (std::size_t& size : sizes)
        size = random() % 5 == 0 ? 70000 + random() % 1000 : random() % 40;
    sizes[3] = 200000;  // more than a file ahead may hold

    std::vector<std::pair<std::size_t, std::size_t>> delivered;
    OrderedFiles ordered([&](std::size_t file, FileFindings& findings) {
        for (const GuidOccurrence& o : findings.found) {
            EXPECT_EQ(o.line, file);
            delivered.emplace_back(o.line, o.column);
        }
    });
    ordered.Run(4, ListOf(kFiles), Shared([&](std::size_t file, OrderedFiles& work) {
                    std::mt19937 slow(static_cast<unsigned>(file));
                    FileFindings findings;
                    for (std::size_t k = 0; k < sizes[file]; ++k) {
                        findings.found.push_back(Numbered(file, k));
                        if (findings.found.size() == 1000 || slow() % 50 == 0) {
                            if (slow() % 4 == 0)
                                std::this_thread::sleep_for(std::chrono::microseconds(50));
                            work.Hand(file, findings, false);
                        }
                    }
                    work.Hand(file, findings, true);
                }));

    std::size_t at = 0;
    for (std::size_t file = 0; file < kFiles; ++file) {
        for (std::size_t k = 0; k < sizes[file]; ++k, ++at) {
            ASSERT_LT(at, delivered.size());
            ASSERT_EQ(delivered[at], std::make_pair(file, k));
        }
    }
    EXPECT_EQ(at, delivered.size());
}

TEST(OrderedFiles, StopsWhenAsked) {
    std::atomic<std::size_t> deliveries{0};
    OrderedFiles ordered([](std::size_t, FileFindings&) {});
    ordered.Run(3, ListOf(1000), Shared([&](std::size_t file, OrderedFiles& work) {
                    FileFindings findings;
                    findings.found.push_back(Numbered(file, 0));
                    if (file == 10) work.Stop();
                    work.Hand(file, findings, true);
                    ++deliveries;
                }));
    // The files started before the stop end; no other starts.
    EXPECT_LT(deliveries, 20u);
}

// The first files are read while the list still grows (a walk through a big tree takes a while),
// and those listed last are read too.
TEST(OrderedFiles, ReadsTheFilesListedSoFarWhileTheListGrows) {
    constexpr std::size_t kFiles = 20;
    std::mutex mutex;
    std::condition_variable readOne;
    std::vector<bool> read(kFiles, false);
    bool firstReadWhileListing = false;
    std::vector<std::size_t> delivered;
    OrderedFiles ordered([&](std::size_t file, FileFindings&) { delivered.push_back(file); });
    ordered.Run(
        2,
        [&](const std::function<void()>& add) {
            add();
            std::unique_lock<std::mutex> lock(mutex);
            firstReadWhileListing =
                readOne.wait_for(lock, std::chrono::seconds(20), [&] { return read[0]; });
            lock.unlock();
            for (std::size_t k = 1; k < kFiles; ++k) add();
        },
        Shared([&](std::size_t file, OrderedFiles& work) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                read[file] = true;
            }
            readOne.notify_all();
            FileFindings findings;
            work.Hand(file, findings, true);
        }));
    EXPECT_TRUE(firstReadWhileListing);
    EXPECT_EQ(std::count(read.begin(), read.end(), true), static_cast<long>(kFiles));
    std::vector<std::size_t> inOrder(kFiles);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(delivered, inOrder);
}

// A read may keep a buffer from file to file: each thread makes its own and no other uses it.
TEST(OrderedFiles, EachThreadReadsWithAReadOfItsOwn) {
    struct ReadState {
        std::thread::id thread;
        std::size_t files = 0;
    };
    std::mutex mutex;
    std::vector<std::shared_ptr<ReadState>> made;
    std::atomic<bool> sharedAcrossThreads{false};
    OrderedFiles ordered([](std::size_t, FileFindings&) {});
    ordered.Run(3, ListOf(300), [&]() -> OrderedFiles::Read {
        auto state = std::make_shared<ReadState>();
        state->thread = std::this_thread::get_id();
        {
            std::lock_guard<std::mutex> lock(mutex);
            made.push_back(state);
        }
        return [&, state](std::size_t file, OrderedFiles& work) {
            if (state->thread != std::this_thread::get_id()) sharedAcrossThreads = true;
            ++state->files;
            if (file % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            FileFindings findings;
            work.Hand(file, findings, true);
        };
    });
    EXPECT_FALSE(sharedAcrossThreads);
    EXPECT_LE(made.size(), 3u);
    std::size_t files = 0;
    for (const auto& state : made) files += state->files;
    EXPECT_EQ(files, 300u);
}

}  // namespace
}  // namespace morvik::cli
