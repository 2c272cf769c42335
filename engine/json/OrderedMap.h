#pragma once
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// A dictionary that keeps its keys in insertion order, as the saved documents need. The entries sit in
// one vector and lookups are linear: the maps of a player document hold a handful of entries.
// Iteration yields std::pair<K, V> in insertion order; do not change a key through an iterator.
// Inserting or erasing invalidates iterators and references, as with a vector.
template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) (*this)[e.first] = e.second;
  }

  // The value under key; a missing key is appended with a default value.
  V& operator[](const K& key) {
    auto it = find(key);
    if (it != entries_.end()) return it->second;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }

  iterator find(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) return it;
    return entries_.end();
  }
  const_iterator find(const K& key) const {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) return it;
    return entries_.end();
  }
  bool contains(const K& key) const { return find(key) != entries_.end(); }

  // Removes the key if present (the rest keep their order); returns how many entries were removed.
  std::size_t erase(const K& key) {
    auto it = find(key);
    if (it == entries_.end()) return 0;
    entries_.erase(it);
    return 1;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Equal when both hold the same entries in the same order.
  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<value_type> entries_;
};

}  // namespace engine
