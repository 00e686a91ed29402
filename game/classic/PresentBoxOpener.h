#pragma once

namespace emberglen {

// The popup that opens a run's present boxes belongs to a part above the run; the run hands it
// the number of boxes through this when it opens it by type.
class PresentBoxOpener {
 public:
  virtual void SetData(int presentCount) = 0;

 protected:
  ~PresentBoxOpener() = default;
};

}  // namespace emberglen
