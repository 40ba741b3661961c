#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/image.h>

namespace hexalume {

// Decodes picture files on worker threads ahead of their use. Only the GUI thread calls
// it; the workers only read files and build images that nobody else holds, and hand each
// one over whole (an image's reference count is not safe between threads). What a file
// decodes to does not depend on the order in which the workers take the files.
class DecodeQueue {
  public:
    // `workers` threads, started with the first file.
    explicit DecodeQueue(unsigned workers);
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues the file unless it is queued or decoded already; files are taken in order.
    void Push(const std::string& path);
    // True when the file was queued: `image` is then its decoded picture (invalid for a
    // missing or damaged file). Waits while a worker decodes it; one that no worker has
    // taken yet is decoded here at once. The queue forgets the file.
    bool Take(const std::string& path, wxImage& image);
    // Forgets every file; a worker's decode in progress finishes unseen.
    void Clear();

    // Threads for a machine of `cores` processors: the GUI thread keeps one.
    static unsigned WorkersFor(unsigned cores);

  private:
    enum class State { Queued, Decoding, Done };
    struct Job {
        std::string path;
        State state = State::Queued;
        std::unique_ptr<wxImage> image;
    };

    void Work();

    unsigned m_workerCount;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<std::shared_ptr<Job>> m_queue;
    std::map<std::string, std::shared_ptr<Job>> m_jobs;
    bool m_stopping = false;
};

}  // namespace hexalume
