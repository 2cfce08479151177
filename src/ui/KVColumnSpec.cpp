/*
 * Splits the text into columns and each column into fields with the same helper, leaving the
 * ColumnSpec defaults for absent fields.
 */
#include "ui/KVColumnSpec.h"

#include <algorithm>
#include <climits>

#include "platform/text/KVNumbers.h"
#include "platform/win/KVCommonControls.h"

namespace KV::ui {

namespace {

std::vector<std::string> Pieces(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  // When the last piece is taken, start becomes size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<ColumnSpec> ParseColumnSpec(const std::string& spec) {
  std::vector<ColumnSpec> columns;
  for (const std::string& entry : Pieces(spec, ';')) {
    // Fields are counted after empty ones are dropped, so in "A,,2" the 2 is the width.
    const std::vector<std::string> fields = Pieces(entry, ',');
    if (fields.empty()) continue;
    ColumnSpec column;
    column.heading = fields[0];
    if (fields.size() > 1) {
      // long can be wider than 32 bits, so the value is limited before it is narrowed.
      column.width = static_cast<int32_t>(std::clamp<long>(kvp::ParseLong(fields[1].c_str()), INT32_MIN, INT32_MAX));
    }
    if (fields.size() > 2) {
      const long align = kvp::ParseLong(fields[2].c_str());
      column.format = align == 1 ? LVCFMT_CENTER : align == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    }
    columns.push_back(column);
  }
  return columns;
}

}  // namespace KV::ui
