/*
 * Spreads picture decoding over worker threads and gives each result back to the thread that asks.
 * A job sits both in the path map and in the queue, and its state, changed only under m_mutex,
 * settles who decodes it: whoever moves it from Queued to Decoding owns the work. Push() fills
 * both containers, Work() drains the queue, and Take() removes the map entry, waiting if a worker
 * is still busy.
 */
#include "dialogs/DecodeQueue.h"

#include <algorithm>

#include "dialogs/ImageDecoding.h"

namespace hexalume {

namespace {

// More threads than this only compete for the disk and for colleagues' processors.
constexpr unsigned kMostWorkers = 4;

}  // namespace

// One core, or an unknown count of 0, gives 1 worker; 4 cores give 3, and 8 give 7, cut to 4.
unsigned DecodeQueue::WorkersFor(unsigned cores) {
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostWorkers);
}

DecodeQueue::DecodeQueue(unsigned workers) : m_workerCount(std::max(workers, 1u)) {}

DecodeQueue::~DecodeQueue() {
    {
        // Set under the lock so that a worker about to sleep cannot miss the flag.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

void DecodeQueue::Push(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_jobs.count(path) != 0) {
            return;
        }
        auto job = std::make_shared<Job>();
        job->path = path;
        m_jobs.emplace(path, job);
        m_queue.push_back(std::move(job));
    }
    if (m_workers.empty()) {
        for (unsigned i = 0; i < m_workerCount; ++i) {
            m_workers.emplace_back([this] { Work(); });
        }
    }
    m_wake.notify_one();
}

bool DecodeQueue::Take(const std::string& path, wxImage& image) {
    std::shared_ptr<Job> job;
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto found = m_jobs.find(path);
    if (found == m_jobs.end()) {
        return false;
    }
    job = found->second;
    m_jobs.erase(found);
    // The job's entry stays in m_queue; the changed state makes the worker that pops it pass on.
    if (job->state == State::Queued) {
        // Waiting for a worker to reach it would be slower than decoding it here.
        job->state = State::Decoding;
        lock.unlock();
        image = DecodeImageFile(job->path);
        return true;
    }
    m_finished.wait(lock, [&job] { return job->state == State::Done; });
    std::unique_ptr<wxImage> decoded = std::move(job->image);
    lock.unlock();
    image = *decoded;
    return true;
}

void DecodeQueue::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_jobs) {
        if (entry.second->state == State::Queued) {
            entry.second->state = State::Decoding;  // no worker starts it now
        }
    }
    m_jobs.clear();
    m_queue.clear();
}

void DecodeQueue::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping comes before queued work, so files still waiting are dropped at shutdown.
            if (m_stopping) {
                return;
            }
            job = std::move(m_queue.front());
            m_queue.pop_front();
            if (job->state != State::Queued) {
                continue;  // taken by the GUI thread, or forgotten
            }
            job->state = State::Decoding;
        }
        // Decoded without the lock, so Push() and the other workers are not held up meanwhile.
        auto decoded = std::make_unique<wxImage>(DecodeImageFile(job->path));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            job->image = std::move(decoded);
            job->state = State::Done;
        }
        m_finished.notify_all();
    }
}

}  // namespace hexalume
