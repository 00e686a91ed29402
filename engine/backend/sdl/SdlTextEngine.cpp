/*
 * Turns a text request into a size, a list of lines or a bitmap that is white with coverage in
 * alpha. BreakLines cuts the text into lines, Runs splits each line by face and script, Width
 * measures the runs, and Lay stacks the lines into a Layout. Measure takes only the size from that
 * Layout while RenderPixels also rasterises it, so the two agree. Wrapping measures with the same
 * Runs and Width. The calls share one cache of open fonts, whose script setting is changed before
 * each measuring or drawing of a run.
 */
#include "engine/backend/sdl/SdlTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/backend/sdl/LineBreaker.h"
#include "engine/backend/sdl/MappedFile.h"
#include "engine/backend/sdl/Utf8.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Run {
  std::string text;
  // Borrowed from the cache in Impl, which closes it.
  TTF_Font* font = nullptr;
  Script script = Script::Latin;
};

struct LaidOutLine {
  std::vector<Run> runs;
  // One entry per run, in the same order; RenderPixels steps from run to run by them.
  std::vector<int> widths;
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int lineSkip = 0;
};

struct Layout {
  std::vector<LaidOutLine> lines;
  int width = 0;
  int height = 0;
  // The y of each line's top edge, one per line.
  std::vector<int> tops;
};

// Format characters draw nothing, so a face lacking them is not a missing glyph.
bool DrawsNothing(char32_t cp) {
  return cp < 0x20 || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF;
}

// Script and direction are settings of the font handle, which runs of different scripts may share,
// so they are set again before each use.
void Prepare(const Run& run) {
  TTF_SetFontScriptName(run.font, ShapingTag(run.script));
  TTF_SetFontDirection(run.font, TTF_DIRECTION_LTR);
}

}  // namespace

struct SdlTextEngine::Impl {
  FontChain chain;
  LineBreaker breaker;
  // Keyed by file, face index and pixel size. A null value records a face that did not open.
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
  // Every size of a face reads the same file: mapped once, it is read without a system call per
  // table FreeType looks up. The destructor closes the fonts before the files are unmapped.
  std::map<std::string, std::unique_ptr<MappedFile>> files;
  bool ready = false;

  explicit Impl(FontChain c) : chain(std::move(c)) {
    ready = TTF_Init() == 0;
    if (!ready) Log::Warning(std::string("text rendering unavailable: ") + TTF_GetError());
  }

  ~Impl() {
    // Fonts are closed before TTF_Quit, since FreeType has to be running to release them.
    for (auto& [key, font] : fonts) {
      if (font) TTF_CloseFont(font);
    }
    // SDL_ttf counts its initialisations, so only a successful TTF_Init may be matched by a quit.
    if (ready) TTF_Quit();
  }

  TTF_Font* Open(const FontFace& face, int pixelSize) {
    auto key = std::make_tuple(face.file.string(), face.index, pixelSize);
    auto it = fonts.find(key);
    // A failed face is found here too, as null, so it is neither tried nor logged again at this
    // size.
    if (it != fonts.end()) return it->second;
    // At 72 dpi a point is a pixel, so the size asked for is the em size in output pixels.
    TTF_Font* font = ready ? OpenMapped(face, pixelSize) : nullptr;
    if (font) {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else if (ready) {
      Log::Warning("cannot open font " + face.file.string() + " face " + std::to_string(face.index) + ": " +
                   TTF_GetError());
    }
    fonts.emplace(std::move(key), font);
    return font;
  }

  TTF_Font* OpenMapped(const FontFace& face, int pixelSize) {
    std::unique_ptr<MappedFile>& file = files[face.file.string()];
    // A file that could not be mapped keeps its entry with null data, so later sizes go straight
    // to opening by path.
    if (!file) file = std::make_unique<MappedFile>(face.file);
    if (!file->data()) return TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    // The stream reads the mapping in place without copying it, so the MappedFile has to outlive
    // the font.
    SDL_RWops* stream = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    // The 1 hands the stream to SDL_ttf, which closes it together with the font.
    return stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, face.index) : nullptr;
  }

  TTF_Font* BaseFont(const TextRequest& request, int pixelSize) {
    for (const FontFace& face : chain.BaseFaces(request.font, request.language)) {
      if (TTF_Font* font = Open(face, pixelSize)) return font;
    }
    return nullptr;
  }

  // A script's faces in the chain's order, opened only as far as a glyph needs: a fallback face
  // (the large CJK collection above all) costs milliseconds a size to open.
  struct Candidates {
    std::vector<FontFace> faces;
    // Counts the faces attempted, including those that failed, so it can run ahead of the size of
    // `fonts`.
    size_t tried = 0;
    std::vector<TTF_Font*> fonts;
  };

  // Opens the next face of `c` that opens; false when none is left.
  bool OpenNext(Candidates& c, int pixelSize) {
    while (c.tried < c.faces.size()) {
      // The count moves on before the result is known, so a face that fails is passed over for
      // good.
      if (TTF_Font* font = Open(c.faces[c.tried++], pixelSize)) {
        c.fonts.push_back(font);
        return true;
      }
    }
    return false;
  }

  // Splits one line into runs of a single face and script. Spaces, digits and punctuation join the
  // script before them (or after, at the start), combining marks stay with their base.
  std::vector<Run> Runs(std::string_view line, const TextRequest& request, int pixelSize,
                        std::vector<char32_t>* missing) {
    struct Item {
      char32_t cp;
      size_t begin, end;
      Script script;
    };
    std::vector<Item> items;
    for (size_t i = 0; i < line.size();) {
      const size_t begin = i;
      const char32_t cp = utf8::Next(line, i);
      items.push_back({cp, begin, i, ScriptOf(cp)});
    }
    // Finds the script for what stands before the first letter: digits ahead of a non-Latin word
    // join that word's script. A line without any letters stays Latin.
    Script carried = Script::Latin;
    for (const Item& item : items) {
      if (item.script != Script::Common && item.script != Script::Inherited) {
        carried = item.script;
        break;
      }
    }
    // After this pass no item is Common or Inherited, so each one leads to a script's list of
    // faces.
    for (Item& item : items) {
      if (item.script == Script::Common || item.script == Script::Inherited) item.script = carried;
      else carried = item.script;
    }

    std::map<Script, Candidates> candidates;
    std::vector<Run> runs;
    TTF_Font* previous = nullptr;
    for (const Item& item : items) {
      auto [it, fresh] = candidates.try_emplace(item.script);
      Candidates& c = it->second;
      if (fresh) {
        c.faces = chain.FacesFor(item.script, request.font, request.language);
        OpenNext(c, pixelSize);
      }
      if (c.fonts.empty()) continue;
      TTF_Font* chosen = nullptr;
      // The item's own script was overwritten above, so the code point is asked again. A mark
      // takes its base's face even if another face has the glyph, because shaping can place it
      // only within one run.
      if (ScriptOf(item.cp) == Script::Inherited && previous) {
        chosen = previous;
      } else {
        for (size_t i = 0; !chosen; ++i) {
          // OpenNext appends to the list, so index i becomes valid: when two open faces lack the
          // glyph, i reaches 2 and the third face is opened for it.
          if (i == c.fonts.size() && !OpenNext(c, pixelSize)) break;
          if (TTF_GlyphIsProvided32(c.fonts[i], item.cp)) chosen = c.fonts[i];
        }
      }
      if (!chosen) {
        // The first face then draws its own missing-glyph sign, and the character still takes up
        // room.
        chosen = c.fonts.front();
        if (missing && !DrawsNothing(item.cp) &&
            std::find(missing->begin(), missing->end(), item.cp) == missing->end()) {
          missing->push_back(item.cp);
        }
      }
      // A run is shaped with one face and one script, so a change of either starts a new one.
      if (runs.empty() || runs.back().font != chosen || runs.back().script != item.script) {
        runs.push_back({std::string(), chosen, item.script});
      }
      runs.back().text.append(line.substr(item.begin, item.end - item.begin));
      previous = chosen;
    }
    return runs;
  }

  int Width(const std::vector<Run>& runs, std::vector<int>* widths) {
    int total = 0;
    for (const Run& run : runs) {
      Prepare(run);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) != 0) w = 0;
      // A width is stored even when measuring failed, as 0, so the entries stay in step with the
      // runs.
      if (widths) widths->push_back(w);
      total += w;
    }
    return total;
  }

  // Lines that are not wrapped are views into request.text and last only as long as it does.
  std::vector<std::string_view> BreakLines(const TextRequest& request, int pixelSize) {
    std::vector<std::string_view> lines;
    std::string_view rest = request.text;
    for (;;) {
      const size_t newline = rest.find('\n');
      // Without a newline the count is npos and the rest is taken whole. Unwrapped, "a\n" gives
      // two lines, the second empty, and empty text gives one.
      std::string_view paragraph = rest.substr(0, newline);
      // Lets text with \r\n line ends break as text with \n does.
      if (paragraph.ends_with('\r')) paragraph.remove_suffix(1);
      if (request.wrapWidth > 0.f) {
        // Each piece tried is split and shaped anew, so wrapping costs more than laying out the
        // finished lines.
        auto measure = [&](std::string_view piece) {
          return static_cast<float>(Width(Runs(piece, request, pixelSize, nullptr), nullptr));
        };
        for (std::string_view line : breaker.Wrap(paragraph, request.wrapWidth, measure)) lines.push_back(line);
      } else {
        lines.push_back(paragraph);
      }
      if (newline == std::string_view::npos) break;
      rest.remove_prefix(newline + 1);
    }
    return lines;
  }

  Layout Lay(const TextRequest& request) {
    Layout layout;
    const int pixelSize = std::max(1, request.pixelSize);
    TTF_Font* base = BaseFont(request, pixelSize);
    if (!base) return layout;
    const float spacing = request.lineSpacing > 0.f ? request.lineSpacing : 1.f;
    float top = 0.f;
    for (std::string_view text : BreakLines(request, pixelSize)) {
      LaidOutLine line;
      line.runs = Runs(text, request, pixelSize, nullptr);
      line.width = Width(line.runs, &line.widths);
      // An empty line has no runs and takes its height from the base font; otherwise only the
      // faces really used count.
      std::vector<TTF_Font*> used{base};
      if (!line.runs.empty()) used.clear();
      for (const Run& run : line.runs) used.push_back(run.font);
      for (TTF_Font* font : used) {
        line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        // SDL_ttf gives the descent as a negative number below the baseline, hence the sign.
        line.descent = std::max(line.descent, -TTF_FontDescent(font));
        line.lineSkip = std::max(line.lineSkip, TTF_FontLineSkip(font));
      }
      layout.width = std::max(layout.width, line.width);
      // Only the placed value is rounded, not the running sum. With a line skip of 18 and spacing
      // 1.25 the tops are 0, 23 and 45; rounding each step would put the third at 46.
      layout.tops.push_back(static_cast<int>(std::lround(top)));
      // The height ends at the last line's descent, so line spacing adds nothing below it.
      layout.height = layout.tops.back() + line.ascent + line.descent;
      top += line.lineSkip * spacing;
      layout.lines.push_back(std::move(line));
    }
    return layout;
  }
};

SdlTextEngine::SdlTextEngine() : SdlTextEngine(FontChain()) {}

SdlTextEngine::SdlTextEngine(FontChain chain) : impl_(std::make_unique<Impl>(std::move(chain))) {}

SdlTextEngine::~SdlTextEngine() = default;

Vector2 SdlTextEngine::Measure(const TextRequest& request) {
  const Layout layout = impl_->Lay(request);
  return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

ImageData SdlTextEngine::RenderPixels(const TextRequest& request) {
  const Layout layout = impl_->Lay(request);
  ImageData image;
  // Empty text has a line's height but no width, so Measure can report a height where there is no
  // picture.
  if (layout.width <= 0 || layout.height <= 0) return image;
  image.width = layout.width;
  image.height = layout.height;
  // Clear pixels are white too: with straight alpha, linear filtering would otherwise darken the
  // glyph edges.
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  for (size_t p = 3; p < image.rgba.size(); p += 4) image.rgba[p] = 0;

  for (size_t l = 0; l < layout.lines.size(); ++l) {
    const LaidOutLine& line = layout.lines[l];
    int x = 0;
    // Whole-pixel division leaves an odd pixel on the right: 51 to spare puts 25 on the left.
    if (request.align == HorizontalAlign::Center) x = (layout.width - line.width) / 2;
    else if (request.align == HorizontalAlign::Right) x = layout.width - line.width;
    const int baseline = layout.tops[l] + line.ascent;
    for (size_t r = 0; r < line.runs.size(); ++r) {
      const Run& run = line.runs[r];
      Prepare(run);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (glyphs) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        if (argb && SDL_LockSurface(argb) == 0) {
          // Faces on a line share its baseline. With a line ascent of 20, a run whose font has 15
          // starts 5 pixels below the line's top.
          const int top = baseline - TTF_FontAscent(run.font);
          for (int sy = 0; sy < argb->h; ++sy) {
            const int dy = top + sy;
            if (dy < 0 || dy >= image.height) continue;
            // Rows are stepped by pitch because SDL may pad them beyond the width.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
            for (int sx = 0; sx < argb->w; ++sx) {
              const int dx = x + sx;
              if (dx < 0 || dx >= image.width) continue;
              uint8_t& alpha = image.rgba[(static_cast<size_t>(dy) * image.width + dx) * 4 + 3];
              // The greater coverage wins, so the clear border of one run does not erase a glyph
              // reaching over from its neighbour.
              alpha = std::max(alpha, static_cast<uint8_t>(row[sx] >> 24));
            }
          }
          SDL_UnlockSurface(argb);
        }
        SDL_FreeSurface(argb);
      }
      // Moves on by the measured width even if the run could not be drawn, so the later ones keep
      // their places.
      x += line.widths[r];
    }
  }
  return image;
}

TextBitmap SdlTextEngine::Render(const TextRequest& request, IRenderer& renderer) {
  const ImageData image = RenderPixels(request);
  // No texture is made for an empty picture.
  if (image.rgba.empty()) return {};
  // The engine keeps no record of the texture, so releasing it is up to whoever takes the result.
  return {renderer.CreateTexture(image.width, image.height, image.rgba), image.width, image.height};
}

std::vector<std::string> SdlTextEngine::Lines(const TextRequest& request) {
  std::vector<std::string> lines;
  // Copied into strings, so the result does not depend on the request's text staying alive.
  for (std::string_view line : impl_->BreakLines(request, std::max(1, request.pixelSize))) lines.emplace_back(line);
  return lines;
}

std::vector<char32_t> SdlTextEngine::MissingGlyphs(const TextRequest& request) {
  std::vector<char32_t> missing;
  for (std::string_view line : impl_->BreakLines(request, std::max(1, request.pixelSize))) {
    // One list serves all lines, so a character missing on several of them is reported once.
    impl_->Runs(line, request, std::max(1, request.pixelSize), &missing);
  }
  return missing;
}

}  // namespace engine
