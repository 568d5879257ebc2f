#include "find/reorder_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "find/file_entry.h"
#include "finder/guid_finder.h"

namespace morvik::cli {
namespace {

// The window as find uses it.
using Window = ReorderWindow<FileEntry, GuidOccurrence>;

// Occurrences numbered by their file and their place in it, so that the order shows.
GuidOccurrence Numbered(std::size_t file, std::size_t k) {
    GuidOccurrence occurrence;
    occurrence.line = file;
    occurrence.column = k;
    return occurrence;
}

// What the consumer saw: every occurrence as (file, place), and the files as they ended.
struct Released {
    std::vector<std::pair<std::size_t, std::size_t>> occurrences;
    std::vector<std::string> endedFiles;
};

// The consumer: records what it takes, checks that it is taken on one thread at a time, and wants
// no more after `wanted` pieces.
class RecordingTaker : public Window::Taker {
  public:
    explicit RecordingTaker(std::size_t wanted = SIZE_MAX) : m_wanted(wanted) {}
    bool Take(Window::Piece& piece) override {
        EXPECT_FALSE(m_taking.exchange(true));
        for (const GuidOccurrence& o : piece.found) {
            EXPECT_EQ(std::to_string(o.line), piece.entry.path);
            released.occurrences.emplace_back(o.line, o.column);
        }
        if (piece.last) released.endedFiles.push_back(piece.entry.path + ":" + piece.problem);
        m_taking = false;
        return ++m_pieces < m_wanted;
    }

    Released released;

  private:
    std::size_t m_wanted;
    std::size_t m_pieces = 0;
    std::atomic<bool> m_taking{false};
};

// Searches one file: hands its pieces, leaves its last findings in `last`, and returns its
// problem.
using SearchOne =
    std::function<std::string(Window& window, std::size_t file, std::vector<GuidOccurrence>& last)>;

// Adds one file, named `path`, to the window.
bool AddOne(Window& window, std::string path) {
    std::vector<FileEntry> entries(1);
    entries[0].path = std::move(path);
    return window.Add(entries);
}

// Runs a walk of `files` entries named by their numbers, added in batches of one to eight (and
// counted in `added`), and
// `searchers` threads searching with `search`, stepping from one file to the next as find's
// searchers do, until all is done or the window's consumer, `taker`, wants no more; returns what
// it took.
Released RunWindow(Window& window, RecordingTaker& taker, std::size_t files, unsigned searchers,
                   const SearchOne& search, std::atomic<std::size_t>* added = nullptr) {
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        std::mt19937 random(static_cast<unsigned>(files));
        std::vector<FileEntry> batch;
        for (std::size_t k = 0; k < files;) {
            const std::size_t count = std::min<std::size_t>(1 + random() % 8, files - k);
            for (std::size_t n = 0; n < count; ++n, ++k) {
                batch.emplace_back();
                batch.back().path = std::to_string(k);
            }
            // Counted before they go in, since they are searched as soon as they are in.
            if (added) *added += count;
            if (!window.Add(batch)) return;
            EXPECT_TRUE(batch.empty());
        }
        window.EndOfFiles();
    });
    for (unsigned k = 0; k < searchers; ++k) {
        threads.emplace_back([&] {
            std::size_t file = 0;
            const FileEntry* entry = nullptr;
            bool more = window.NextToSearch(file, entry);
            while (more) {
                EXPECT_EQ(entry->path, std::to_string(file));
                std::vector<GuidOccurrence> last;
                std::string problem = search(window, file, last);
                more = window.EndAndNext(file, entry, last, std::move(problem));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return taker.released;
}

// Files of different sizes searched at different speeds on four threads: everything arrives, in
// the order one thread would have handed it over, with each file's problem at its end.
TEST(ReorderWindow, ReleasesEverythingInTheOrderOfTheWalk) {
    constexpr std::size_t kFiles = 300;
    std::vector<std::size_t> sizes(kFiles);
    std::mt19937 random(17);
    for (std::size_t& size : sizes)
        size = random() % 5 == 0 ? 70000 + random() % 1000 : random() % 40;
    sizes[3] = 200000;  // more than the window may hold for a file ahead

    RecordingTaker taker;
    Window window({16, 1 << 16}, taker);
    const Released released =
        RunWindow(window, taker, kFiles, 4,
                  [&](Window& w, std::size_t file, std::vector<GuidOccurrence>& found) {
                      std::mt19937 slow(static_cast<unsigned>(file));
                      for (std::size_t k = 0; k < sizes[file]; ++k) {
                          found.push_back(Numbered(file, k));
                          if (found.size() == 1000 || slow() % 50 == 0) {
                              if (slow() % 4 == 0)
                                  std::this_thread::sleep_for(std::chrono::microseconds(50));
                              EXPECT_TRUE(w.Hand(file, found));
                              EXPECT_TRUE(found.empty());
                          }
                      }
                      // The rest goes with the end.
                      return file % 7 == 0 ? "problem " + std::to_string(file) : "";
                  });

    std::size_t at = 0;
    for (std::size_t file = 0; file < kFiles; ++file) {
        for (std::size_t k = 0; k < sizes[file]; ++k, ++at) {
            ASSERT_LT(at, released.occurrences.size());
            ASSERT_EQ(released.occurrences[at], std::make_pair(file, k));
        }
    }
    EXPECT_EQ(at, released.occurrences.size());
    ASSERT_EQ(released.endedFiles.size(), kFiles);
    for (std::size_t file = 0; file < kFiles; ++file) {
        EXPECT_EQ(
            released.endedFiles[file],
            std::to_string(file) + ":" + (file % 7 == 0 ? "problem " + std::to_string(file) : ""));
    }
}

// The first file is slow; the files after it have far more to hand than the window may hold.
// Whatever they find, the window never holds more files, or more of their occurrences, than its
// bounds, and all still comes out in order.
TEST(ReorderWindow, NeverHoldsMoreThanItsBounds) {
    constexpr std::size_t kFiles = 40;
    constexpr std::size_t kPerFile = 500;
    constexpr std::size_t kBatch = 100;
    const WindowLimits limits = {8, 1000};
    RecordingTaker taker;
    Window window(limits, taker);
    const Released released = RunWindow(
        window, taker, kFiles, 8, [&](Window& w, std::size_t file, std::vector<GuidOccurrence>&) {
            if (file == 0) {
                // Slow: it hands nothing until the files after it have filled the window (bounded,
                // in case the window never fills).
                for (int k = 0; k < 20000 && w.PeakHeldItems() + kBatch <= limits.heldItems; ++k) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            std::vector<GuidOccurrence> found;
            for (std::size_t k = 0; k < kPerFile; ++k) {
                found.push_back(Numbered(file, k));
                if (found.size() == kBatch) w.Hand(file, found);
            }
            return "";
        });
    EXPECT_EQ(released.occurrences.size(), kFiles * kPerFile);
    for (std::size_t at = 0; at < released.occurrences.size(); ++at) {
        ASSERT_EQ(released.occurrences[at], std::make_pair(at / kPerFile, at % kPerFile));
    }
    EXPECT_LE(window.PeakHeldItems(), limits.heldItems);
    EXPECT_GT(window.PeakHeldItems(), limits.heldItems - kBatch);
    EXPECT_LE(window.PeakFiles(), limits.files);
    EXPECT_EQ(window.PeakFiles(), limits.files);
}

// A stop ends every side at once: the walk adds no more files than the window holds, the
// searches end, and nothing more is released.
TEST(ReorderWindow, StopEndsTheWalkTheSearchesAndTheReleases) {
    constexpr std::size_t kFiles = 1000000;
    const WindowLimits limits = {32, 1000};
    RecordingTaker taker(10);
    Window window(limits, taker);
    std::atomic<std::size_t> added{0};
    std::atomic<std::size_t> searched{0};
    const Released released = RunWindow(
        window, taker, kFiles, 3,
        [&](Window&, std::size_t file, std::vector<GuidOccurrence>& last) {
            ++searched;
            last = {Numbered(file, 0)};
            return "";
        },
        &added);
    // Ten files taken (their pieces and ends): what the walk offered beyond is the window's
    // room, the files taken out of it with the tenth (at most a window's worth, handed over
    // together), and the batch it was adding (at most eight).
    EXPECT_EQ(released.endedFiles.size(), 10u);
    EXPECT_LE(added.load(), 10 + 2 * limits.files + 8);
    EXPECT_LE(searched.load(), added.load());
}

// The first files are searched while the walk still goes on (a walk through a big tree takes a
// while), and those listed last are searched too.
TEST(ReorderWindow, SearchesTheFilesAddedSoFarWhileTheWalkGoesOn) {
    constexpr std::size_t kFiles = 20;
    RecordingTaker taker;
    Window window({64, 1000}, taker);
    std::mutex mutex;
    std::condition_variable searchedOne;
    std::vector<bool> searched(kFiles, false);
    bool firstSearchedWhileWalking = false;
    std::thread walk([&] {
        AddOne(window, "0");
        std::unique_lock<std::mutex> lock(mutex);
        firstSearchedWhileWalking =
            searchedOne.wait_for(lock, std::chrono::seconds(20), [&] { return searched[0]; });
        lock.unlock();
        for (std::size_t k = 1; k < kFiles; ++k) {
            AddOne(window, std::to_string(k));
        }
        window.EndOfFiles();
    });
    std::thread search([&] {
        std::size_t file = 0;
        const FileEntry* entry = nullptr;
        while (window.NextToSearch(file, entry)) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                searched[file] = true;
            }
            searchedOne.notify_all();
            std::vector<GuidOccurrence> none;
            window.End(file, none, "");
        }
    });
    walk.join();
    search.join();
    EXPECT_TRUE(firstSearchedWhileWalking);
    std::vector<std::string> inOrder;
    for (std::size_t k = 0; k < kFiles; ++k) inOrder.push_back(std::to_string(k) + ":");
    EXPECT_EQ(taker.released.endedFiles, inOrder);
}

// While one searcher hands the consumer what came before (a slow output), the file at the front
// goes on: its pieces gather, up to as many occurrences as the files after it may hold, and come
// out as one once the consumer is free.
TEST(ReorderWindow, TheFrontGathersItsPiecesWhileTheConsumerIsBusy) {
    // Takes the first piece slowly: until `go`.
    class SlowFirstTaker : public RecordingTaker {
      public:
        bool Take(Window::Piece& piece) override {
            if (!busy.exchange(true)) {
                while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (piece.entry.path == "1") pieceSizes.push_back(piece.found.size());
            return RecordingTaker::Take(piece);
        }
        std::atomic<bool> busy{false};
        std::atomic<bool> go{false};
        std::vector<std::size_t> pieceSizes;
    };
    SlowFirstTaker taker;
    Window window({4, 1000}, taker);
    AddOne(window, "0");
    AddOne(window, "1");
    window.EndOfFiles();
    std::size_t file = 0;
    const FileEntry* entry = nullptr;
    ASSERT_TRUE(window.NextToSearch(file, entry));
    ASSERT_EQ(file, 0u);
    // File 0 ends on a thread that then hands it to the slow consumer.
    std::thread first([&window] {
        std::vector<GuidOccurrence> none;
        window.End(0, none, "");
    });
    for (int k = 0; k < 20000 && !taker.busy; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(taker.busy);
    std::atomic<int> handed{0};
    std::thread second([&] {
        std::size_t next = 0;
        const FileEntry* nextEntry = nullptr;
        EXPECT_TRUE(window.NextToSearch(next, nextEntry));
        EXPECT_EQ(next, 1u);
        for (std::size_t piece = 0; piece < 3; ++piece) {
            std::vector<GuidOccurrence> found;
            for (std::size_t k = 0; k < 400; ++k) found.push_back(Numbered(1, 400 * piece + k));
            window.Hand(next, found);
            ++handed;
        }
        std::vector<GuidOccurrence> none;
        window.End(next, none, "");
    });
    // Two pieces gather with nothing taken; the third would pass the bound, and waits.
    for (int k = 0; k < 20000 && handed < 2; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(handed.load(), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(handed.load(), 2);
    taker.go = true;
    first.join();
    second.join();

    const Released& released = taker.released;
    ASSERT_EQ(released.occurrences.size(), 1200u);
    for (std::size_t k = 0; k < 1200; ++k) {
        EXPECT_EQ(released.occurrences[k], std::make_pair(std::size_t{1}, k));
    }
    EXPECT_EQ(released.endedFiles, (std::vector<std::string>{"0:", "1:"}));
    ASSERT_GE(taker.pieceSizes.size(), 2u);
    EXPECT_EQ(taker.pieceSizes[0], 800u);
}

}  // namespace
}  // namespace morvik::cli
