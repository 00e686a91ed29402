/*
 * Runs submitted jobs one at a time on a thread that the first submission starts. The mutex guards
 * the queue and the stop flag; the renderer and its font path belong to the worker thread while it
 * runs, so they are used without the lock.
 */
#include "song/SampleWorker.h"

#include <utility>

namespace emberglen {

SampleWorker::SampleWorker(engine::SampleRendererOpener openRenderer) : openRenderer_(std::move(openRenderer)) {}

SampleWorker::~SampleWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SampleWorker::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

engine::SampleRenderer* SampleWorker::Renderer(const std::filesystem::path& soundfont, std::string* error) {
  if (!renderer_ || rendererFont_ != soundfont) {
    renderer_ = openRenderer_(soundfont, error);
    // A failed open leaves no renderer and an empty path, so the next request tries again.
    rendererFont_ = renderer_ ? soundfont : std::filesystem::path();
  }
  return renderer_.get();
}

void SampleWorker::Run() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      if (jobs_.empty() && renderer_) {
        // Closed outside the lock: freeing the synth must not hold up a Submit on the main thread.
        lock.unlock();
        renderer_.reset();
        rendererFont_.clear();
        // The lock was given up, so the queue is checked afresh: a job may have arrived meanwhile.
        continue;
      }
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job(*this);
  }
}

}  // namespace emberglen
