/*
 * Cuts a tab-separated text into rows of cells, each row with its line number for error messages;
 * converting the cells is left to the importing table.
 */
#include "gamedata/tables/QVDataTableCreate.h"

void QVDataTableCreate::ImportData(const std::string& /*textData*/) {}

std::vector<QVDataTableCreate::TextRow> QVDataTableCreate::SplitRows(std::string_view textData) {
  std::vector<TextRow> rows;
  int lineNumber = 0;
  std::size_t start = 0;
  // With <=, a text ending in a newline gives one last empty line, which is dropped below.
  while (start <= textData.size()) {
    std::size_t end = textData.find('\n', start);
    if (end == std::string_view::npos) end = textData.size();
    std::string_view line = textData.substr(start, end - start);
    // Counted before empty lines are skipped, so that row.line matches the text.
    ++lineNumber;
    start = end + 1;
    if (line.empty()) continue;
    TextRow row;
    row.line = lineNumber;
    std::size_t cellStart = 0;
    while (true) {
      std::size_t tab = line.find('\t', cellStart);
      std::string_view raw =
          line.substr(cellStart, tab == std::string_view::npos ? line.npos : tab - cellStart);
      std::string cell;
      cell.reserve(raw.size());
      for (char c : raw)
        if (c != '\r' && c != '\n') cell.push_back(c);
      row.cells.push_back(std::move(cell));
      // Tested after the cell is stored, so a trailing tab yields a last empty cell: "7", tab
      // gives "7" and "".
      if (tab == std::string_view::npos) break;
      cellStart = tab + 1;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}
