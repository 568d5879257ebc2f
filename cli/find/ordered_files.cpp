#include "find/ordered_files.h"

#include <system_error>
#include <thread>

namespace morvik::cli {

namespace {

void Append(FileFindings& to, FileFindings& from) {
    for (GuidOccurrence& occurrence : from.found) to.found.push_back(std::move(occurrence));
    from.found.clear();
    if (!from.problem.empty()) to.problem = std::move(from.problem);
    from.problem.clear();
}

}  // namespace

OrderedFiles::OrderedFiles(Deliver deliver) : m_deliver(std::move(deliver)) {}

void OrderedFiles::Run(unsigned threads, const List& list, const MakeRead& makeRead) {
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < threads; ++k) {
        try {
            helpers.emplace_back([this, &makeRead] { Work(makeRead); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had (a memory limit): fewer do the work
        }
    }
    list([this] { Add(); });
    EndList();
    Work(makeRead);
    for (std::thread& helper : helpers) helper.join();
}

void OrderedFiles::Add() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.emplace_back();
    }
    m_more.notify_one();
}

void OrderedFiles::EndList() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listed = true;
    }
    m_more.notify_all();
}

void OrderedFiles::Work(const MakeRead& makeRead) {
    const Read read = makeRead();
    for (;;) {
        std::size_t file = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_more.wait(lock,
                        [&] { return m_nextToRead < m_held.size() || m_listed || m_stopped; });
            if (m_stopped || m_nextToRead == m_held.size()) return;
            file = m_nextToRead++;
        }
        read(file, *this);
    }
}

void OrderedFiles::Hand(std::size_t file, FileFindings& findings, bool last) {
    std::unique_lock<std::mutex> lock(m_mutex);
    Held& held = m_held[file];
    if (file == m_next) {
        // This file's turn: what it held, then what it hands now, straight through.
        Append(held.findings, findings);
        if (!m_stopped) m_deliver(file, held.findings);
        held.findings = FileFindings();
        if (!last) return;
        ++m_next;
        DeliverHeld(lock);
        return;
    }
    Append(held.findings, findings);
    held.complete = last;
    if (!last && held.findings.found.size() >= kMaxHeldOccurrences) {
        // Memory stays bounded: wait for this file's turn rather than hold more.
        m_turn.wait(lock, [&] { return m_next == file || m_stopped; });
        if (!m_stopped) m_deliver(file, held.findings);
        held.findings = FileFindings();
    }
}

void OrderedFiles::DeliverHeld(std::unique_lock<std::mutex>&) {
    while (m_next < m_held.size() && m_held[m_next].complete) {
        if (!m_stopped) m_deliver(m_next, m_held[m_next].findings);
        m_held[m_next].findings = FileFindings();
        ++m_next;
    }
    m_turn.notify_all();
}

// Called from Deliver, with the lock held, so it takes no lock: a thread that misses the wake-up
// still wakes when the list ends or its turn comes, as the files before it end at once.
void OrderedFiles::Stop() {
    m_stopped = true;
    m_turn.notify_all();
    m_more.notify_all();
}

}  // namespace morvik::cli
