#pragma once
#include <cstddef>
#include <string>

namespace test {

// A depth at which a reader that builds and copies the value overflows the stack in every build
// (the plain build's did from some 70,000 levels on).
constexpr std::size_t kCrashingDepth = 100000;

// `depth` nested arrays: "[[[]]]" for 3.
inline std::string DeepArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// kCrashingDepth nested arrays, made once for the whole test program.
inline const std::string& CrashingArrays() {
  static const std::string deep = DeepArrays(kCrashingDepth);
  return deep;
}

// `depth` nested objects: {"a":{"a":{}}} for 3.
inline std::string DeepObjects(std::size_t depth) {
  std::string text;
  text.reserve(depth * 6);
  for (std::size_t i = 1; i < depth; ++i) text += "{\"a\":";
  text += "{}";
  text.append(depth - 1, '}');
  return text;
}

}  // namespace test
