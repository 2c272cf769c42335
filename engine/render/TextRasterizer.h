#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a text is laid out: glyph size in output pixels, weight, the alignment of each line, the width
// at which words wrap onto a new line (0: only at line breaks), and the line pitch as a multiple of
// the font's own.
struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  int wrapWidth = 0;
  float lineSpacing = 1;
  bool operator==(const TextStyle&) const = default;
};

// Lays out and renders UTF-8 text in DejaVu Sans (regular and bold) into white surfaces whose alpha is
// the glyph coverage, so the caller tints them. Fonts open on first use per size and stay open.
// Main thread only.
class TextRasterizer {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;
  ~TextRasterizer();

  // The text's lines after wrapping (a word longer than the wrap width is split between letters).
  std::vector<std::string> Wrap(std::string_view text, const TextStyle& style);
  // A new ARGB8888 surface the caller frees (SDL_FreeSurface): as wide as the widest line, one line
  // pitch per line. Null for an empty text or when the font cannot be opened.
  SDL_Surface* Render(std::string_view text, const TextStyle& style);
  // The width in pixels of one line of text; 0 when the font cannot be opened.
  int MeasureWidth(std::string_view line, int pixelSize, bool bold);

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  bool ttfReady_ = false;
  bool reportedMissing_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
