#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>

// One remote setting's value, boxed as its declared type: a 64-bit integer, a bool or a text.
struct ConfigValue {
  std::variant<int64_t, bool, std::string> value;

  ConfigValue(int64_t v) : value(v) {}
  ConfigValue(bool v) : value(v) {}
  ConfigValue(std::string v) : value(std::move(v)) {}
  ConfigValue(const char* v) : value(std::string(v)) {}

  // The value when it is of that type, else null.
  const int64_t* AsLong() const { return std::get_if<int64_t>(&value); }
  const bool* AsBool() const { return std::get_if<bool>(&value); }
  const std::string* AsText() const { return std::get_if<std::string>(&value); }
  // The text the remote-config client takes as a default: decimal, "true"/"false", or the text.
  std::string ToText() const;
};

// Every remote key with its current value.
using ConfigData = std::map<std::string, ConfigValue>;
