#pragma once

#include <cstdio>
#include <iostream>
#include <vector>

#include "engine/backend/sdl/SdlTextEngine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine::testing {

// Every label under `root` with characters no font draws, printed with their code points; returns
// how many labels had any. For the screenshot tools, which fail on a label a player could not read.
inline int ReportMissingGlyphs(GameObject& root) {
  SdlTextEngine fonts;
  int labels = 0;
  std::vector<Text*> texts;
  root.GetComponentsInChildren<Text>(texts);
  for (const Text* text : texts) {
    TextRequest request;
    request.text = text->text;
    request.font = text->font;
    request.language = text->language;
    const auto missing = fonts.MissingGlyphs(request);
    if (missing.empty()) continue;
    ++labels;
    std::cout << "missing glyphs in " << text->gameObject().name() << ":";
    for (const char32_t cp : missing) std::printf(" U+%04X", static_cast<unsigned>(cp));
    std::cout << std::endl;
  }
  return labels;
}

}  // namespace engine::testing
