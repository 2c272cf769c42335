/*
 * Renders a setting as text, trying integer, bool, then text.
 */
#include "services/config/ConfigValue.h"

std::string ConfigValue::ToText() const {
  if (const int64_t* number = AsLong()) return std::to_string(*number);
  if (const bool* flag = AsBool()) return *flag ? "true" : "false";
  return *AsText();
}
