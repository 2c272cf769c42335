#pragma once
#include <algorithm>
#include <any>
#include <cstddef>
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
  // tableName names the table in log lines ("DataTable/ItemConfig").
  explicit QVDataTable(std::string tableName) : tableName_(std::move(tableName)) {}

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
  // every other non-empty line is a row whose tab-separated cells fill T's fields by position. A text
  // field takes its cell as it is; a number or bool field must parse completely. A row with a cell that
  // does not parse, or with more or fewer cells than T has fields, is skipped with an error line naming
  // the table, the line number and the fault; the other rows are kept. The rows are then sorted by key.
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
      if (row.cells.size() != names.size()) {
        fault = std::to_string(row.cells.size()) + " cells, expected " + std::to_string(names.size());
      } else {
        for (std::size_t i = 0; i < names.size() && fault.empty(); ++i) {
          if (!engine::SetFieldFromString(record, names[i], row.cells[i]))
            fault = "cell " + std::to_string(i + 1) + " (" + std::string(names[i]) + ") \"" + row.cells[i] +
                    "\" does not read as " + KindOf(i);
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
  int rejectedRows_ = 0;
};
