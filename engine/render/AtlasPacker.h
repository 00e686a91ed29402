#pragma once

#include <optional>
#include <vector>

namespace engine {

// Where a packed picture went: its page, and its top-left pixel there (inside its padding).
struct AtlasSlot {
  int page = 0;
  int x = 0;
  int y = 0;
};

// Places rectangles on square pages as they come, shelf by shelf, each with `padding` free pixels
// around it so that filtering never reaches a neighbour. A rectangle that fits no page is refused.
class AtlasPacker {
 public:
  AtlasPacker(int pageSize, int padding);

  std::optional<AtlasSlot> Insert(int width, int height);
  int pageSize() const { return pageSize_; }
  int padding() const { return padding_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int top = 0;
  };

  std::optional<AtlasSlot> InsertOn(int page, int width, int height);

  int pageSize_;
  int padding_;
  std::vector<Page> pages_;
};

}  // namespace engine
