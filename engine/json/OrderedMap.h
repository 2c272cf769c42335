#pragma once
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A dictionary that keeps its keys in insertion order, as the saved documents need. The entries sit in
// one vector; most maps of a player document hold a handful of entries and are searched linearly, but
// one past kLinearLimit entries (a collection of thousands of puzzles) keeps a hash index beside them,
// so that filling a map of n keys costs n, not n squared.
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

  static constexpr std::size_t kLinearLimit = 16;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) (*this)[e.first] = e.second;
  }

  // The value under key; a missing key is appended with a default value.
  V& operator[](const K& key) {
    auto it = find(key);
    if (it != entries_.end()) return it->second;
    entries_.emplace_back(key, V{});
    if (!index_.empty()) {
      index_.emplace(key, entries_.size() - 1);
    } else if (entries_.size() > kLinearLimit) {
      Reindex();
    }
    return entries_.back().second;
  }

  iterator find(const K& key) { return entries_.begin() + Position(key); }
  const_iterator find(const K& key) const { return entries_.begin() + Position(key); }
  bool contains(const K& key) const { return Position(key) != entries_.size(); }

  // Removes the key if present (the rest keep their order); returns how many entries were removed.
  std::size_t erase(const K& key) {
    const std::size_t at = Position(key);
    if (at == entries_.size()) return 0;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    if (!index_.empty()) Reindex();
    return 1;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Equal when both hold the same entries in the same order.
  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  // The key's place in entries_, or entries_.size() when absent.
  std::size_t Position(const K& key) const {
    if (index_.empty()) {
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
      return entries_.size();
    }
    auto it = index_.find(key);
    return it == index_.end() ? entries_.size() : it->second;
  }

  // Indexes every entry when there are more than kLinearLimit of them, none otherwise.
  void Reindex() {
    index_.clear();
    if (entries_.size() <= kLinearLimit) return;
    index_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  }

  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t> index_;  // empty while the map is small
};

}  // namespace engine
