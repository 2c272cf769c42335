#pragma once
#include <string>
#include <string_view>
#include <vector>

// Base of every design table. A table is kept in data/DataTable/<Name>.tsv, which is both the authoring
// format and what the game reads at run time: tab-separated cells, one header line (skipped), then one
// row per line whose cells map by position to the row's fields (a short row leaves the last fields at
// their defaults).
class QVDataTableCreate {
 public:
  virtual ~QVDataTableCreate() = default;

  // Replaces the rows with those read from an authoring text. Empty here.
  virtual void ImportData(const std::string& textData);

 protected:
  // One line of an authoring text split into cells, with its 1-based line number in the text.
  struct TextRow {
    int line = 0;
    std::vector<std::string> cells;
  };
  // Splits at line feeds, drops lines that are exactly empty, splits the others at tabs and removes
  // carriage returns and line feeds from every cell. The header line is included (the first row).
  static std::vector<TextRow> SplitRows(std::string_view textData);
};
