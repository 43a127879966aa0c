#pragma once
// Font: a TrueType face at one pixel size with a cache of rendered glyphs. Each glyph is drawn
// once, on first use, into the font's own atlas pages; text then draws from those pages.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/sprite_atlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

struct Glyph {
  SpritePtr sprite;  // null for glyphs without pixels (spaces)
  int offsetX = 0;   // where the picture starts relative to the pen, in pixels
  int advance = 0;   // pen movement after the glyph
};

enum class TextAlignment { Left, Center, Right };

struct PlacedGlyph {
  SpritePtr sprite;
  // Font pixels from the anchor: the line's left edge (Left), its middle (Center) or its right
  // edge (Right).
  float x = 0.0f;
  float y = 0.0f;  // font pixels down from the top of the first line
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // lines * line height
};

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Glyph pictures cached per font; further new glyphs are drawn as the replacement glyph.
  static constexpr size_t kMaxCachedGlyphs = 2048;
  // Pixel sizes outside these are clamped.
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 512;

  // Null, with an error in the log, when the file cannot be opened as a font.
  static std::shared_ptr<Font> Open(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  int lineHeight() const { return lineHeight_; }
  size_t cachedGlyphCount() const { return glyphs_.size(); }

  // The glyph of a code point; characters the face lacks use U+FFFD (or '?').
  const Glyph& GetGlyph(char32_t codePoint);
  // Lays UTF-8 text out line by line ('\n' breaks lines), each line aligned as asked.
  TextLayout Layout(std::string_view utf8, TextAlignment alignment);

 private:
  Font(TTF_Font* face, int pixelSize);
  Glyph Render(char32_t codePoint);

  struct FaceDeleter { void operator()(TTF_Font* face) const; };
  std::unique_ptr<TTF_Font, FaceDeleter> face_;
  int pixelSize_;
  int lineHeight_;
  SpriteAtlas pages_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  char32_t fallback_ = U'?';
  bool warnedFull_ = false;
};

}  // namespace engine::render
