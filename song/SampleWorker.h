#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/SampleRenderer.h"

namespace emberglen {

// One background thread for sample work: jobs run in the order submitted, sharing one SoundFont
// renderer that opens at the first job needing it and closes when the queue runs dry, so the
// synth's memory is held only while rendering. The thread starts with the first job.
class SampleWorker {
 public:
  using Job = std::function<void(SampleWorker&)>;

  explicit SampleWorker(engine::SampleRendererOpener openRenderer);
  // Drops jobs not yet started and waits for the running one.
  ~SampleWorker();
  SampleWorker(const SampleWorker&) = delete;
  SampleWorker& operator=(const SampleWorker&) = delete;

  void Submit(Job job);

  // Worker thread only: the renderer for that SoundFont, or nullptr with the reason in `error`.
  engine::SampleRenderer* Renderer(const std::filesystem::path& soundfont, std::string* error);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;
  const engine::SampleRendererOpener openRenderer_;
  std::unique_ptr<engine::SampleRenderer> renderer_;
  std::filesystem::path rendererFont_;
};

}  // namespace emberglen
