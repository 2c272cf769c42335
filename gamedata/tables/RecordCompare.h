#pragma once
#include <any>
#include <optional>

// The key comparer of a design table: orders rows by their key and builds probe rows from a key.
template <class T>
class RecordCompare {
 public:
  virtual ~RecordCompare() = default;

  // -1, 0 or 1 as x's key is less than, equal to or greater than y's.
  virtual int Compare(const T& x, const T& y) const final { return OnRecordCompare(x, y); }
  // A new row (default-constructed) whose key fields hold `key`; no value when the key does not fit
  // the key fields' types.
  virtual std::optional<T> MakeKeySearch(const std::any& key) const = 0;
  // The ordering behind Compare.
  virtual int OnRecordCompare(const T& x, const T& y) const = 0;
};
