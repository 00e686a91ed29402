#pragma once

#include <optional>
#include <vector>

namespace engine {

// Tells from the first presents whether presenting waits for the display's refresh. Where it does,
// presents return just after each refresh: their moments sit at one phase of the refresh period,
// a period or more apart. A driver that ignores the request returns whenever the drawing is done,
// at once or at whatever phase the frame's work ends on.
class VsyncProbe {
 public:
  static constexpr int kPresents = 16;

  explicit VsyncProbe(double period) : period_(period) { moments_.reserve(kPresents); }

  // A present of the frame right after the last one presented returned at `at`.
  void Presented(double at);
  // The frame before did not present: the next moment starts a fresh run of presents.
  void Interrupt() { interrupted_ = true; }
  // None until enough presents came in a row.
  std::optional<bool> honoured() const { return verdict_; }

 private:
  bool Judge() const;

  double period_;
  std::vector<double> moments_;
  std::vector<double> intervals_;
  std::optional<bool> verdict_;
  bool interrupted_ = false;
};

}  // namespace engine
