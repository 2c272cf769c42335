// The design-table import: the first byte picks one of the five tables, the rest is its authoring text.
// Any text imports without fault, every row kept or refused, and the kept rows end in key order, so
// the bisection that finds a row by key sees a sorted list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "gamedata/tables/DailyTaskConfig.h"
#include "gamedata/tables/ItemConfig.h"
#include "gamedata/tables/ItemTypeConfig.h"
#include "gamedata/tables/PuzzleConfig.h"
#include "gamedata/tables/TaskTypeConfig.h"

namespace {

template <class Table>
void Import(const std::string& text) {
  Table table;
  table.OnLoad();
  table.ImportData(text);
  const auto& rows = table.GetAllRecord();
  FUZZ_CHECK(table.recordCompare != nullptr);
  for (size_t i = 1; i < rows.size(); ++i) FUZZ_CHECK(table.recordCompare->Compare(rows[i - 1], rows[i]) <= 0);
  // An import replaces the rows: the same text again gives the same count.
  const size_t kept = rows.size();
  table.ImportData(text);
  FUZZ_CHECK(table.GetAllRecord().size() == kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0: Import<DailyTaskConfig>(text); break;
    case 1: Import<TaskTypeConfig>(text); break;
    case 2: Import<ItemConfig>(text); break;
    case 3: Import<ItemTypeConfig>(text); break;
    default: Import<PuzzleConfig>(text); break;
  }
  return 0;
}
