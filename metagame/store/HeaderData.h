#pragma once
#include <string>

#include "metagame/store/DataStore.h"

// A section title of the store list.
class HeaderData : public DataStore {
 public:
  std::string category;

  const char* TypeName() const override { return "HeaderData"; }
};
