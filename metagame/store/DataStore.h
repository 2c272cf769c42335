#pragma once

// The common base of the store list's entries; an entry names its own type for the cell it is shown in.
class DataStore {
 public:
  virtual ~DataStore() = default;
  // "HeaderData" or "RowData".
  virtual const char* TypeName() const = 0;
};
