#include "engine/render/AtlasPacker.h"

namespace engine {

AtlasPacker::AtlasPacker(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

std::optional<AtlasSlot> AtlasPacker::Insert(int width, int height) {
  const int w = width + 2 * padding_, h = height + 2 * padding_;
  if (width <= 0 || height <= 0 || w > pageSize_ || h > pageSize_) return std::nullopt;
  for (int page = 0; page < pageCount(); ++page) {
    if (auto slot = InsertOn(page, w, h)) return slot;
  }
  pages_.emplace_back();
  return InsertOn(pageCount() - 1, w, h);
}

std::optional<AtlasSlot> AtlasPacker::InsertOn(int page, int w, int h) {
  Page& p = pages_[static_cast<size_t>(page)];
  // The lowest shelf that holds it; a new shelf instead where that one would waste more than a
  // third of its height and the page has room.
  Shelf* best = nullptr;
  for (Shelf& shelf : p.shelves) {
    if (shelf.height < h || shelf.used + w > pageSize_) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  const bool wasteful = !best || best->height * 2 > h * 3;
  if (wasteful && p.top + h <= pageSize_) {
    best = &p.shelves.emplace_back(Shelf{p.top, h, 0});
    p.top += h;
  }
  if (!best) return std::nullopt;
  const AtlasSlot slot{page, best->used + padding_, best->y + padding_};
  best->used += w;
  return slot;
}

}  // namespace engine
