/*
 * Measures, wraps and draws text through SDL_ttf. Render gets its lines from Wrap, which tries
 * each candidate line with MeasureWidth; all of them take their fonts from Font, a cache keyed by
 * size and weight. Each line is drawn to a surface of its own and then blitted into one result,
 * because the width is known only after all lines are drawn. The cached fonts belong to this
 * object and must be closed before SDL_ttf shuts down.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Bytes in the UTF-8 sequence starting with this byte (1 for a stray continuation byte).
size_t Utf8Length(unsigned char lead) {
  // Tested from the highest value down, since each longer form also passes the tests for the
  // shorter ones.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TextRasterizer::TextRasterizer() {
  ttfReady_ = TTF_Init() == 0;  // counted: every TTF_Init is matched by a TTF_Quit
  if (!ttfReady_) Log::Error(std::string("TextRasterizer: TTF_Init failed: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
  // Fonts must go before TTF_Quit; the null entries stand for fonts that failed to open.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  // Clamped before the key is made, so all sizes beyond the range share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
  // Logged once per rasteriser, however many sizes fail.
  if (!font && !reportedMissing_) {
    reportedMissing_ = true;
    Log::Error(std::string("TextRasterizer: cannot open font: ") + TTF_GetError());
  }
  // A failure is stored as null too, so a missing font is not opened again for every text.
  fonts_.emplace(key, font);
  return font;
}

int TextRasterizer::MeasureWidth(std::string_view line, int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  if (!font || line.empty()) return 0;
  int w = 0, h = 0;
  // The copy supplies the terminating zero that a string_view need not have.
  if (TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0;
  return w;
}

// Fills each line greedily, word by word, measuring the whole candidate line rather than adding up
// word widths.
std::vector<std::string> TextRasterizer::Wrap(std::string_view text, const TextStyle& style) {
  std::vector<std::string> lines;
  auto fits = [&](const std::string& s) {
    return style.wrapWidth <= 0 || MeasureWidth(s, style.pixelSize, style.bold) <= style.wrapWidth;
  };
  size_t start = 0;
  // The <= lets a text ending in a line break yield a last empty line, and an empty text one empty
  // line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    // Drops the '\r' of a Windows line ending.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    std::string line;
    size_t pos = 0;
    // Tells a line that has begun from one that is still empty: for " a" the first word is empty,
    // yet the next must be joined with a space, which keeps the indent.
    bool any = false;
    while (pos < paragraph.size()) {
      size_t space = paragraph.find(' ', pos);
      if (space == std::string_view::npos) space = paragraph.size();
      std::string word(paragraph.substr(pos, space - pos));
      pos = space + 1;
      std::string candidate = any ? line + " " + word : word;
      if (fits(candidate)) {
        line = std::move(candidate);
        any = true;
        continue;
      }
      if (any) lines.push_back(line);
      // A word wider than the line on its own is split between letters.
      line.clear();
      // A word that merely did not fit behind the others passes through here too; its letters
      // gather on the new line, and later words can follow them.
      for (size_t i = 0; i < word.size();) {
        // The min stops a sequence cut short at the end of the word from running past it.
        size_t n = std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string longer = line + word.substr(i, n);
        // A line takes at least one letter even when that alone is too wide, so no empty lines are
        // added ahead of it.
        if (!line.empty() && !fits(longer)) {
          lines.push_back(line);
          line = word.substr(i, n);
        } else {
          line = std::move(longer);
        }
        i += n;
      }
      any = true;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

SDL_Surface* TextRasterizer::Render(std::string_view text, const TextStyle& style) {
  TTF_Font* font = Font(style.pixelSize, style.bold);
  if (!font || text.empty()) return nullptr;
  std::vector<std::string> lines = Wrap(text, style);
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  const SDL_Color white{255, 255, 255, 255};
  for (const std::string& line : lines) {
    // An empty line keeps a null slot, so that the index in rendered still gives the line's row.
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
    rendered.push_back(s);
    if (s) width = std::max(width, s->w);
  }
  int pitch = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
  // The last line needs the full font height, the others one pitch each: 3 lines at pitch 38 and
  // height 37 take 2 * 38 + 37 = 113 pixels.
  int height =
      std::max(TTF_FontHeight(font), pitch * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
  SDL_Surface* out = nullptr;
  // With no visible line the width is 0 and the result stays null.
  if (width > 0) out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    // Transparent white, so that blending white glyphs over it keeps their colour at soft edges.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < rendered.size(); ++i) {
      SDL_Surface* s = rendered[i];
      if (!s) continue;
      int x = 0;
      if (style.align == TextAlign::Center) x = (width - s->w) / 2;
      if (style.align == TextAlign::Right) x = width - s->w;
      SDL_Rect dst{x, static_cast<int>(i) * pitch, s->w, s->h};
      // With a tight lineSpacing the lines overlap; blending keeps a line's transparent pixels
      // from erasing the line above.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(s, nullptr, out, &dst);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  return out;
}

}  // namespace engine
