/*
 * Turns JSON text into sprites that can be looked up by name. Load fetches the text of an asset
 * and hands it to Parse, which runs ReadSprite on each list entry and stores the good ones. A bad
 * entry costs only itself, while a bad document fails the whole call. The deque owns the sprites
 * and the map points into it, so the two must grow together.
 */
#include "engine/render/SpriteLibrary.h"

#include <cctype>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/json/JsonFields.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Gives -1 for a character that is not a hex digit, which ParseColor takes as a fault.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Accepts exactly 7 or 9 characters, so short forms such as "#FFF" are refused.
std::optional<Color> ParseColor(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 255, so a colour written without it is opaque.
  uint8_t channel[4] = {0, 0, 0, 255};
  // Each step reads one digit pair, skipping the '#': i = 0 reads text[1] and text[2] into
  // channel[0], so "#E84A3C" gives red 14 * 16 + 8 = 232. The odd lengths allowed above keep i + 2
  // inside the text.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color::FromRgba8(channel[0], channel[1], channel[2], channel[3]);
}

// Reads one entry; returns the fault as text, empty when the sprite is good.
std::string ReadSprite(const Json& entry, Sprite& out) {
  // On a fault, out is left partly filled, so the caller must drop it.
  if (!entry.is_object()) return "an entry is not an object";
  auto name = entry.find("name");
  if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
    return "an entry has no name";
  out.name = name->get<std::string>();
  // Reads out.name when called, so it serves only the checks after the name is set.
  auto fault = [&](const std::string& what) { return "sprite '" + out.name + "': " + what; };

  auto shape = entry.find("shape");
  if (shape == entry.end() || !shape->is_string()) return fault("no shape");
  auto parsed = ParseSpriteShape(shape->get_ref<const std::string&>());
  if (!parsed) return fault("unknown shape '" + shape->get<std::string>() + "'");
  out.shape = *parsed;

  // A missing key keeps the default set in Sprite, but a key that is present with a wrong value,
  // null included, rejects the entry.
  for (auto [key, target] : {std::pair{"fill", &out.fill}, std::pair{"outline", &out.outline},
                             std::pair{"labelColor", &out.labelColor}}) {
    auto it = entry.find(key);
    if (it == entry.end()) continue;
    auto color = ParseColor(*it);
    if (!color) return fault(std::string("bad colour for ") + key);
    *target = *color;
  }
  if (auto it = entry.find("fill2"); it != entry.end()) {
    auto color = ParseColor(*it);
    if (!color) return fault("bad colour for fill2");
    out.fill2 = *color;
  }
  for (auto [key, target] :
       {std::pair{"outlineWidth", &out.outlineWidth}, std::pair{"cornerRadius", &out.cornerRadius},
        std::pair{"thickness", &out.thickness}, std::pair{"labelSize", &out.labelSize}}) {
    auto it = entry.find(key);
    if (it == entry.end()) continue;
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 4096)
      return fault(std::string("bad length for ") + key);
    *target = it->get<float>();
  }
  if (auto it = entry.find("label"); it != entry.end()) {
    if (!it->is_string()) return fault("label is not text");
    out.label = it->get<std::string>();
  }
  if (auto it = entry.find("labelBold"); it != entry.end()) {
    if (!it->is_boolean()) return fault("labelBold is not true or false");
    out.labelBold = it->get<bool>();
  }
  if (auto it = entry.find("size"); it != entry.end()) {
    // The native size only scales lengths (rasters follow the drawn size); still, bound it.
    auto dimension = [](const Json& v) {
      // The integer test comes first because get would convert a fraction silently; 128.0 is
      // refused too.
      return v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= 4096;
    };
    if (!it->is_array() || it->size() != 2 || !dimension((*it)[0]) || !dimension((*it)[1]))
      return fault("size is not [width, height] in pixels");
    out.width = (*it)[0].get<int>();
    out.height = (*it)[1].get<int>();
  }
  return "";
}

}  // namespace

SpriteLibrary& SpriteLibrary::Default() {
  static SpriteLibrary* library = [] {
    // A failed load still leaves a usable, empty library, and later calls to Default do not try
    // the file again.
    auto* l = new SpriteLibrary();  // never destroyed: sprite pointers may be held to the very end
    if (!l->Load(kDefaultPath)) Log::Warning(std::string("SpriteLibrary: no sprites from ") + kDefaultPath);
    return l;
  }();
  return *library;
}

bool SpriteLibrary::Load(const std::string& assetPath) {
  auto text = Assets::LoadText(assetPath);
  if (!text) {
    Log::Error("SpriteLibrary: cannot read " + assetPath);
    return false;
  }
  return Parse(*text, assetPath);
}

bool SpriteLibrary::Parse(std::string_view json, const std::string& source) {
  auto doc = ParseJson(json);
  // The order matters: the type and the key must be known before "sprites" is indexed.
  if (!doc || !doc->is_object() || !doc->contains("sprites") || !(*doc)["sprites"].is_array()) {
    Log::Error("SpriteLibrary: " + source + " is not a sprite list");
    return false;
  }
  for (const Json& entry : (*doc)["sprites"]) {
    // A fresh sprite for each entry keeps values from leaking from one entry into the next.
    Sprite sprite;
    std::string fault = ReadSprite(entry, sprite);
    if (!fault.empty()) {
      Log::Error("SpriteLibrary: " + source + ": " + fault);
      continue;
    }
    // The map also holds names from earlier calls, so the first sprite wins across files as well
    // as within one.
    if (byName_.count(sprite.name)) {
      Log::Warning("SpriteLibrary: " + source + ": sprite '" + sprite.name +
                   "' is already loaded; kept the first");
      continue;
    }
    // Adding at the end of a deque does not move its elements, so pointers already in byName_ or
    // handed out by Find stay good; a vector would break them. The name is read back from the
    // stored sprite because the local one has been moved from.
    sprites_.push_back(std::move(sprite));
    byName_.emplace(sprites_.back().name, &sprites_.back());
  }
  // True even when entries were skipped: it tells only that the document had a sprite list.
  return true;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
