#pragma once
#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Field.h"
#include "engine/json/JsonFields.h"
#include "engine/log/Log.h"
#include "gamedata/tables/QVDataTableCreate.h"
#include "gamedata/tables/RecordCompare.h"

// A design table: rows of T kept sorted by the table's key and searched by bisection. T is a plain row
// with a field table (kFields) listing its fields in column order; a default-constructed T is an empty
// row. Rows are shared: a row changed through a returned pointer stays changed for every later reader.
// Main thread only.
template <engine::FieldRecord T>
class QVDataTable : public QVDataTableCreate {
 public:
  // An integer field whose value sizes a collection (a puzzle's piece count): a row whose cell lies
  // outside min .. max is refused like a cell that does not parse, so no row can ask for a collection
  // of any size.
  struct CellBound {
    std::string_view field;
    int64_t min = 0;
    int64_t max = 0;
  };

  // tableName names the table in log lines ("DataTable/ItemConfig"); bounds limit its sizing fields.
  explicit QVDataTable(std::string tableName, std::vector<CellBound> bounds = {})
      : tableName_(std::move(tableName)), bounds_(std::move(bounds)) {}

  // The key comparer; set by AddKeySearch.
  std::shared_ptr<RecordCompare<T>> recordCompare;

  // Sets recordCompare. Runs when the table is loaded (OnLoad) and before an import sorts its rows.
  virtual void AddKeySearch() = 0;

  // Called once by whoever loads the table, before its rows are read.
  void OnLoad() { AddKeySearch(); }

  // The row whose key equals `key` (a value of the key field's type; callers pass int ids), or null when
  // there is none or the key does not fit. With two rows of equal key, one of them.
  T* GetRecordByKeySearch(const std::any& key) {
    return const_cast<T*>(std::as_const(*this).GetRecordByKeySearch(key));
  }
  const T* GetRecordByKeySearch(const std::any& key) const {
    if (!recordCompare) return nullptr;
    std::optional<T> probe = recordCompare->MakeKeySearch(key);
    if (!probe) return nullptr;
    const RecordCompare<T>& compare = *recordCompare;
    auto it = std::lower_bound(records.begin(), records.end(), *probe,
                               [&](const T& a, const T& b) { return compare.Compare(a, b) < 0; });
    if (it == records.end() || compare.Compare(*it, *probe) != 0) return nullptr;
    return &*it;
  }

  // The rows themselves, in key order. Callers may change a row's values but not the list.
  std::vector<T>& GetAllRecord() { return records; }
  const std::vector<T>& GetAllRecord() const { return records; }

  // Replaces the rows with those of an authoring text: the first line is the header and is skipped;
  // every other non-empty line is a row whose tab-separated cells fill T's fields by position; a row
  // with fewer cells keeps the default values of the fields it does not reach. A text field takes its
  // cell as it is; a number or bool field must parse completely. A row with a cell that does not parse,
  // a bounded cell outside its bound, or more cells than T has fields, is skipped with an error line
  // naming the table, the line number and the fault; the other rows are kept. The rows are then sorted
  // by key.
  void ImportData(const std::string& textData) override {
    records.clear();
    rejectedRows_ = 0;
    if (!recordCompare) AddKeySearch();
    std::vector<TextRow> rows = GetDataCSV(textData);
    constexpr auto names = engine::FieldNames<T>();
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const TextRow& row = rows[r];
      std::string fault;
      T record{};
      if (row.cells.size() > names.size()) {
        fault = std::to_string(row.cells.size()) + " cells, expected at most " + std::to_string(names.size());
      } else {
        for (std::size_t i = 0; i < row.cells.size() && fault.empty(); ++i) {
          if (!engine::SetFieldFromString(record, names[i], row.cells[i]))
            fault = CellName(i, row) + " does not read as " + KindOf(i);
        }
        // A bounded field is checked whether its cell was given or it kept its default.
        for (std::size_t i = 0; i < names.size() && fault.empty(); ++i) {
          const CellBound* bound = BoundOf(names[i]);
          if (!bound) continue;
          const std::optional<int64_t> value = IntegerAt(record, i);
          if (!value || *value < bound->min || *value > bound->max)
            fault = CellName(i, row) + " lies outside " + std::to_string(bound->min) + " to " +
                    std::to_string(bound->max);
        }
      }
      if (!fault.empty()) {
        ++rejectedRows_;
        engine::Log::Error(tableName_ + " line " + std::to_string(row.line) + ": " + fault + "; row skipped");
        continue;
      }
      records.push_back(std::move(record));
    }
    if (recordCompare) {
      const RecordCompare<T>& compare = *recordCompare;
      std::stable_sort(records.begin(), records.end(),
                       [&](const T& a, const T& b) { return compare.Compare(a, b) < 0; });
    }
  }

  const std::string& tableName() const { return tableName_; }
  // Rows the last import skipped.
  int rejectedRows() const { return rejectedRows_; }

 protected:
  std::vector<T> records;

 private:
  static std::vector<TextRow> GetDataCSV(const std::string& textData) { return SplitRows(textData); }

  // "cell 4 (puzzle) \"9\"" for a given cell, "cell 4 (puzzle) absent" past the end of a short row.
  static std::string CellName(std::size_t index, const TextRow& row) {
    std::string name = "cell " + std::to_string(index + 1) + " (" +
                       std::string(engine::FieldNames<T>()[index]) + ")";
    if (index < row.cells.size()) return name + " \"" + row.cells[index] + "\"";
    return name + " absent";
  }

  const CellBound* BoundOf(std::string_view field) const {
    for (const CellBound& bound : bounds_)
      if (bound.field == field) return &bound;
    return nullptr;
  }

  // The value of field i when it is an integer field (bool excluded).
  static std::optional<int64_t> IntegerAt(const T& record, std::size_t index) {
    std::optional<int64_t> value;
    std::size_t at = 0;
    std::apply(
        [&](const auto&... field) {
          auto one = [&](const auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if (at++ != index) return;
            if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>)
              value = static_cast<int64_t>(member);
          };
          (one(record.*field.member), ...);
        },
        T::kFields);
    return value;
  }

  // "an integer", "a number", "true or false" or "a text": what field i expects, for the log line.
  static std::string KindOf(std::size_t index) {
    std::string kind = "a value of its type";
    std::size_t at = 0;
    T probe{};
    std::apply(
        [&](const auto&... field) {
          auto one = [&](const auto& member) {
            using M = std::remove_cvref_t<decltype(member)>;
            if (at++ != index) return;
            if constexpr (std::is_same_v<M, bool>)
              kind = "true or false";
            else if constexpr (std::is_integral_v<M>)
              kind = "an integer";
            else if constexpr (std::is_floating_point_v<M>)
              kind = "a number";
            else if constexpr (std::is_same_v<M, std::string>)
              kind = "a text";
          };
          (one(probe.*field.member), ...);
        },
        T::kFields);
    return kind;
  }

  std::string tableName_;
  std::vector<CellBound> bounds_;
  int rejectedRows_ = 0;
};
