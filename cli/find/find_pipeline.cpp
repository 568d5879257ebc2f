#include "find/find_pipeline.h"

#include <system_error>
#include <thread>
#include <utility>

#include "find/file_entry.h"
#include "find/file_searcher.h"
#include "find/tree_walker.h"
#include "finder/guid_finder.h"

namespace morvik::cli {

namespace {

// The most files the walk hands to the window at once.
constexpr std::size_t kWalkBatch = 32;

using FileWindow = ReorderWindow<FileEntry, GuidOccurrence>;

// A search's findings into the window, as the file of number `file`. What is found while more
// of the file is to be read goes at once; the last findings and the file's end wait for the
// searcher's step to its next file, which hands them in the same turn.
class WindowSink : public SearchSink {
  public:
    WindowSink(FileWindow& window, std::size_t file) : m_window(window), m_file(file) {}
    bool Found(std::vector<GuidOccurrence>& found, bool moreToRead) override {
        if (moreToRead) return m_window.Hand(m_file, found);
        MoveItems(found, m_last);
        return true;
    }
    void End(std::string problem) override { m_problem = std::move(problem); }
    // Ends the file and takes the next to search into `file` and `entry`.
    bool EndAndNext(std::size_t& file, const FileEntry*& entry) {
        return m_window.EndAndNext(file, entry, m_last, std::move(m_problem));
    }

  private:
    FileWindow& m_window;
    std::size_t m_file;
    std::vector<GuidOccurrence> m_last;
    std::string m_problem;
};

// A search's findings straight to the consumer, when all runs on one thread.
class ConsumerSink : public SearchSink {
  public:
    ConsumerSink(FindConsumer& consumer, const std::string& path)
        : m_consumer(consumer), m_path(path) {}
    bool Found(std::vector<GuidOccurrence>& found, bool /*moreToRead*/) override {
        m_wanted = m_consumer.Take(m_path, found) && m_wanted;
        return m_wanted;
    }
    void End(std::string problem) override {
        if (m_wanted && !problem.empty()) m_wanted = m_consumer.Problem(m_path, problem);
    }
    bool Wanted() const { return m_wanted; }

  private:
    FindConsumer& m_consumer;
    const std::string& m_path;
    bool m_wanted = true;
};

void RunOnOneThread(const std::vector<std::string>& paths, FindConsumer& consumer) {
    TreeWalker walker(paths);
    FileSearcher searcher;
    FileEntry entry;
    while (walker.Next(entry)) {
        if (!entry.problem.empty()) {
            if (!consumer.Problem(entry.path, entry.problem)) return;
            continue;
        }
        ConsumerSink sink(consumer, entry.path);
        searcher.Search(entry, sink);
        if (!sink.Wanted()) return;
    }
}

void Walk(const std::vector<std::string>& paths, FileWindow& window) {
    TreeWalker walker(paths);
    // Files go to the window a batch at a time, so that the walk takes its lock once for many:
    // the files of a folder's listing up to the batch's size, and always before the walk lists
    // another folder, so that no file waits for a slow listing.
    std::vector<FileEntry> batch;
    FileEntry entry;
    while (walker.Next(entry)) {
        batch.push_back(std::move(entry));
        if (batch.size() == kWalkBatch || !walker.NextAtHand()) {
            if (!window.Add(batch)) return;
        }
    }
    if (!batch.empty() && !window.Add(batch)) return;
    window.EndOfFiles();
}

void Search(FileWindow& window) {
    FileSearcher searcher;
    std::size_t file = 0;
    const FileEntry* entry = nullptr;
    bool more = window.NextToSearch(file, entry);
    while (more) {
        WindowSink sink(window, file);
        if (entry->problem.empty()) {
            searcher.Search(*entry, sink);
        } else {
            sink.End(entry->problem);
        }
        more = sink.EndAndNext(file, entry);
    }
}

// The consumer as the window hands it pieces, on the searchers' threads, one at a time.
class ConsumerTaker : public FileWindow::Taker {
  public:
    explicit ConsumerTaker(FindConsumer& consumer) : m_consumer(consumer) {}
    bool Take(FileWindow::Piece& piece) override {
        bool wanted = m_consumer.Take(piece.entry.path, piece.found);
        if (wanted && piece.last && !piece.problem.empty()) {
            wanted = m_consumer.Problem(piece.entry.path, piece.problem);
        }
        return wanted;
    }

  private:
    FindConsumer& m_consumer;
};

void JoinAll(std::vector<std::thread>& threads) {
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

void RunFindPipeline(const std::vector<std::string>& paths, const PipelineSettings& settings,
                     FindConsumer& consumer) {
    if (settings.searchers <= 1) {
        RunOnOneThread(paths, consumer);
        return;
    }
    ConsumerTaker taker(consumer);
    FileWindow window(settings.window, taker);
    std::vector<std::thread> threads;
    try {
        threads.emplace_back([&paths, &window] { Walk(paths, window); });
        // This thread is a searcher too.
        for (unsigned k = 1; k < settings.searchers; ++k) {
            threads.emplace_back([&window] { Search(window); });
        }
    } catch (const std::system_error&) {
        // Fewer threads to be had (a memory limit): fewer search.
    }
    if (threads.empty()) {
        // Nothing was listed yet: all is done on this thread, stage after stage.
        RunOnOneThread(paths, consumer);
        return;
    }
    // The walk and the other searches end once all is released, or at once when the output
    // failed.
    Search(window);
    JoinAll(threads);
}

}  // namespace morvik::cli
