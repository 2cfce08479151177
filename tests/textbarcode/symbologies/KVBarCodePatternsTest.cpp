// The pattern tables against the standards' tables in data/ and against the
// rules that tie the tables together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "textbarcode/symbologies/KVBarCodePatterns.h"

namespace {

struct Row {
  std::string modules, widths, character;
};

// The row order is the table index; the index column is read and dropped. Fields are split at
// white space, so the files write the space character as SP. A file that cannot be opened gives no
// rows, which the size checks in the tests then report.
std::vector<Row> ReadTable(const char* name) {
  const std::filesystem::path path = std::filesystem::path(KV_BARCODE1D_DATA_DIR) / name;
  std::ifstream in(path);
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string index;
    Row row;
    fields >> index >> row.modules >> row.widths >> row.character;
    rows.push_back(row);
  }
  return rows;
}

// The element widths of a module string, bar first: runs of '1' and '0'.
std::string Runs(std::string_view modules) {
  std::string widths;
  for (size_t i = 0; i < modules.size();) {
    size_t j = i;
    while (j < modules.size() && modules[j] == modules[i]) ++j;
    // 1011001001 gives 1122121. Each run adds one character, so it must be shorter than ten
    // modules to stay a digit.
    widths += static_cast<char>('0' + (j - i));
    i = j;
  }
  return widths;
}

// Narrow 1 and wide 2 modules as N and W.
std::string NarrowWide(std::string_view modules) {
  std::string widths = Runs(modules);
  // Any width other than 1 counts as wide.
  for (char& w : widths) w = w == '1' ? 'N' : 'W';
  return widths;
}

// N is deduced from the array, so a table with an entry too many or too few fails before the loop
// indexes the rows. ASSERT_EQ leaves only this function; the caller goes on with the next table.
template <size_t N>
void ExpectTable(const char* file, const std::string_view (&table)[N], bool narrowWide) {
  const std::vector<Row> rows = ReadTable(file);
  ASSERT_EQ(rows.size(), N) << file;
  for (size_t i = 0; i < N; ++i) {
    EXPECT_EQ(table[i], rows[i].modules) << file << " entry " << i;
    EXPECT_EQ(narrowWide ? NarrowWide(table[i]) : Runs(table[i]), rows[i].widths)
        << file << " entry " << i;
  }
}

TEST(PatternTablesTest, EqualTheStandardsTables) {
  // The Code 39 file gives its widths as N and W, the other two as digits.
  ExpectTable("code39.txt", KV::g_strCode39Code, true);
  ExpectTable("code93.txt", KV::g_strCode93Code, false);
  ExpectTable("code128.txt", KV::g_strCode128Code, false);
}

TEST(PatternTablesTest, ValueTablesFollowThePatternOrder) {
  const std::vector<Row> rows39 = ReadTable("code39.txt");
  ASSERT_EQ(rows39.size(), 44u);
  // An entry is the character followed by its value in decimal, such as A10. The last row, the
  // start and stop character, has no value and is checked apart.
  for (size_t i = 0; i < 43; ++i) {
    const std::string_view entry = KV::g_strCode39Value[i];
    const std::string c = rows39[i].character == "SP" ? " " : rows39[i].character;
    EXPECT_EQ(entry.substr(0, 1), c) << i;
    EXPECT_EQ(entry.substr(1), std::to_string(i));
  }
  EXPECT_EQ(rows39[43].character, "*");
  const std::vector<Row> rows93 = ReadTable("code93.txt");
  ASSERT_EQ(rows93.size(), 49u);
  for (size_t i = 0; i < 47; ++i) {
    const std::string_view entry = KV::g_strCode93Value[i];
    const std::string c = rows93[i].character == "SP" ? " " : rows93[i].character;
    EXPECT_EQ(entry.substr(0, 1), c) << i;
    EXPECT_EQ(entry.substr(1), std::to_string(i));
  }
}

TEST(PatternTablesTest, FullAsciiMaps) {
  const struct {
    int code;
    const char *code39, *code93;
  } cases[] = {{0, "%U", "]U"},  {1, "$A", "[A"},  {26, "$Z", "[Z"}, {27, "%A", "]A"},
               {32, " ", " "},   {33, "/A", "{A"}, {45, "/M", "{M"}, {46, "/N", "{N"},
               {48, "0", "0"},   {58, "/Z", "{Z"}, {59, "%F", "]F"}, {64, "%V", "]V"},
               {65, "A", "A"},   {91, "%K", "]K"}, {96, "%W", "]W"}, {97, "+A", "}A"},
               {122, "+Z", "}Z"}, {123, "%P", "]P"}, {127, "%T", "]T"}};
  for (const auto& c : cases) {
    EXPECT_EQ(KV::g_strCode39FullAscii[c.code], c.code39) << c.code;
    EXPECT_EQ(KV::g_strCode93FullAscii[c.code], c.code93) << c.code;
  }
  // Code 93 writes the Code 39 shift characters as its own.
  const std::string shifts39 = "$%/+", shifts93 = "[]{}";
  for (int code = 0; code < 128; ++code) {
    std::string expected(KV::g_strCode39FullAscii[code]);
    // Position ties the two strings together, $ to [, % to ], / to { and + to }, so /A becomes {A.
    // A single character is the same in both maps.
    if (expected.size() == 2) expected[0] = shifts93[shifts39.find(expected[0])];
    EXPECT_EQ(KV::g_strCode93FullAscii[code], expected) << code;
    // Characters that Code 39 could also write directly, such as the hyphen, are pairs in this
    // map: 45 is /M.
    const bool plain = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == ' ';
    EXPECT_EQ(KV::g_strCode39FullAscii[code].size(), plain ? 1u : 2u) << code;
  }
}

TEST(PatternTablesTest, CodabarCharacters) {
  for (size_t i = 0; i < 20; ++i) {
    const std::string_view p = KV::g_strCodabarCode[i];
    // Seven elements with two double ones make 9 modules, with three they make 10. The pattern
    // ends on its last bar, since a gap would add an eighth run.
    EXPECT_EQ(p.size(), i < 12 ? 9u : 10u) << i;
    EXPECT_EQ(Runs(p).size(), 7u) << i;  // four bars, three spaces
  }
  EXPECT_EQ(KV::g_strCodabarCode[16], "1011001001");  // A
  EXPECT_EQ(KV::g_strCodabarCode[19], "1010011001");  // D
}

TEST(PatternTablesTest, NumericTablesHangTogether) {
  for (int d = 0; d < 10; ++d) {
    std::string flipped(KV::g_strEanLCode[d]);
    for (char& m : flipped) m = m == '0' ? '1' : '0';
    // R is L with bars and spaces swapped, and G is R read backwards: for 0, L 0001101 gives R
    // 1110010 and G 0100111.
    EXPECT_EQ(KV::g_strEanRCode[d], flipped) << d;
    const std::string_view r = KV::g_strEanRCode[d];
    EXPECT_EQ(KV::g_strEanGCode[d], std::string(r.rbegin(), r.rend())) << d;

    const std::string_view nw = KV::g_strInterleaved25Code[d];
    EXPECT_EQ(std::count(nw.begin(), nw.end(), 'W'), 2) << d;
    // Industrial: the five widths on five bars (wide 3); Matrix: on bar,
    // space, bar, space, bar (wide 2), then the gap.
    std::string industrial, matrix;
    for (size_t i = 0; i < 5; ++i) {
      // NNWWN becomes 10 10 1110 1110 10 here, and 1 0 11 00 1 plus the gap in the matrix form.
      industrial += (nw[i] == 'W' ? "111" : "1") + std::string("0");
      matrix += std::string(nw[i] == 'W' ? 2 : 1, i % 2 == 0 ? '1' : '0');
    }
    EXPECT_EQ(KV::g_strIndustrial25Code[d], industrial) << d;
    EXPECT_EQ(KV::g_strMatrix25Code[d], matrix + "0") << d;

    const std::string_view postnet = KV::g_strPostnetCode[d];
    ASSERT_EQ(postnet.size(), 10u);
    int full = 0, weight = 0;
    const int weights[5] = {7, 4, 2, 1, 0};
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(postnet[2 * i + 1], '0');
      if (postnet[2 * i] == '1') {
        ++full;
        weight += weights[i];
      }
    }
    EXPECT_EQ(full, 2) << d;
    // 0 is written with the bars of weight 7 and 4, whose sum 11 no other pair reaches; for 1 to 9
    // the two weights add up to the digit.
    EXPECT_EQ(weight == 11 ? 0 : weight, d);
  }
  EXPECT_EQ(KV::g_strEan13Parity[0], "AAAAAA");
  EXPECT_EQ(KV::g_strUpcEParity[0], "EEEOOO");
}

}  // namespace
