#pragma once

namespace emberglen::bench {

// A lobby-like tree of `count` UI objects under one canvas: panels, images and labels.
void BuildUiTree(int count);

}  // namespace emberglen::bench
