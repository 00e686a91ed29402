/*
 * Turns one item into a whole design by setting its id on the matching part of an otherwise
 * default one.
 */
#include "customize/CustomizeItemPreview.h"

#include "data/CustomizeItemData.h"

namespace emberglen {
namespace {

constexpr int kPlainEye = 1;

}  // namespace

CustomizedTileData DressedIn(const CustomizeItemData& item) {
  CustomizedTileData design;
  // Set before the switch, so an Eye item replaces it.
  design.eye = kPlainEye;
  switch (item.part) {
    case CustomizePart::ClothBottom: design.clothBottom = item.id; break;
    case CustomizePart::ClothTop: design.clothTop = item.id; break;
    case CustomizePart::Hair: design.hair = item.id; break;
    case CustomizePart::Eye: design.eye = item.id; break;
    case CustomizePart::Lip: design.lip = item.id; break;
  }
  return design;
}

}  // namespace emberglen
