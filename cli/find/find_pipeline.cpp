#include "find/find_pipeline.h"

#include <system_error>
#include <thread>
#include <utility>

#include "find/file_searcher.h"
#include "find/tree_walker.h"

namespace morvik::cli {

namespace {

// A search's findings into the window, as the file of number `file`.
class WindowSink : public SearchSink {
  public:
    WindowSink(ReorderWindow& window, std::size_t file) : m_window(window), m_file(file) {}
    bool Found(std::vector<GuidOccurrence>& found, bool moreToRead) override {
        return m_window.Hand(m_file, found, moreToRead);
    }
    void End(std::string problem) override { m_window.End(m_file, std::move(problem)); }

  private:
    ReorderWindow& m_window;
    std::size_t m_file;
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

void Walk(const std::vector<std::string>& paths, ReorderWindow& window) {
    TreeWalker walker(paths);
    FileEntry entry;
    while (walker.Next(entry)) {
        if (!window.Add(std::move(entry))) return;
    }
    window.EndOfFiles();
}

void Search(ReorderWindow& window) {
    FileSearcher searcher;
    std::size_t file = 0;
    const FileEntry* entry = nullptr;
    while (window.NextToSearch(file, entry)) {
        if (!entry->problem.empty()) {
            window.End(file, entry->problem);
            continue;
        }
        WindowSink sink(window, file);
        searcher.Search(*entry, sink);
    }
}

void Consume(ReorderWindow& window, FindConsumer& consumer) {
    ReleasedPiece piece;
    while (window.Release(piece)) {
        bool wanted = consumer.Take(piece.path, piece.found);
        if (wanted && piece.last && !piece.problem.empty()) {
            wanted = consumer.Problem(piece.path, piece.problem);
        }
        if (!wanted) window.Stop();
    }
}

void JoinAll(std::vector<std::thread>& threads) {
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

void RunFindPipeline(const std::vector<std::string>& paths, const PipelineSettings& settings,
                     FindConsumer& consumer) {
    ReorderWindow window(settings.window);
    std::vector<std::thread> threads;
    bool walking = false;
    try {
        for (unsigned k = 0; k < settings.searchers; ++k) {
            threads.emplace_back([&window] { Search(window); });
        }
    } catch (const std::system_error&) {
        // Fewer threads to be had (a memory limit): fewer search.
    }
    if (!threads.empty()) {
        try {
            threads.emplace_back([&paths, &window] { Walk(paths, window); });
            walking = true;
        } catch (const std::system_error&) {
        }
    }
    if (!walking) {
        // Nothing was listed yet: all is done on this thread, stage after stage.
        window.Stop();
        JoinAll(threads);
        RunOnOneThread(paths, consumer);
        return;
    }
    Consume(window, consumer);
    // The walk and the searches end once all is released, or at once when the output failed.
    window.Stop();
    JoinAll(threads);
}

}  // namespace morvik::cli
