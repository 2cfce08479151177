/*
 * Compares the facet reader with a separate reference reader on the same bytes and expects
 * identical facets. A facet is a line holding just 3, followed by twelve numbers that may be
 * spread over lines in different ways. The texts are served from memory as a stream: first a list
 * of odd inputs, then the same inputs shifted across the end of a read block, then large generated
 * texts. The last test starts in the middle of a stream.
 */
#include "geometry/solid/CKVGe3DFacetReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "geometry/solid/KVFacetReaderOracle.h"
#include "platform/text/KVNumbers.h"

using namespace std::string_literals;
using facettest::FacetDifference;
using facettest::OracleFacetReader;

namespace {

// 65536 bytes, the block length that the fillers below are measured against. If the reader used
// another length, the shifted cases would no longer fall on its block ends.
constexpr size_t kBlock = 1 << 16;

std::vector<KVGeTriangleGrid> ReadBytes(const std::string& bytes) {
  // The stream needs a writable buffer that outlives it, and a buffer of size zero is not accepted
  // by all implementations. Empty input therefore gets one byte, which is consumed below so that
  // the reader starts at the end.
  std::string copy = bytes.empty() ? std::string(1, '\0') : bytes;
  FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  std::vector<KVGeTriangleGrid> facets;
  if (file == nullptr) {
    ADD_FAILURE() << "fmemopen";
    return facets;
  }
  if (bytes.empty()) std::fgetc(file);
  // The reader must answer true even for empty or malformed text; bad input shows in the facets
  // and not in the result.
  EXPECT_TRUE(CKVGe3DFacetReader::ReadStream(file, facets));
  std::fclose(file);
  return facets;
}

// The twelve numbers of one facet. The closing line end matters, because it puts a 3 that follows
// at the start of a line.
const std::string kBody = "0 0 0 1 0 0 0 1 0 0 0 1\n";

struct Case {
  const char* name;
  std::string text;
};

// The grammar's odd corners; each reads as the oracle reads it.
std::vector<Case> OddCases() {
  // Fillers of 252 to 254 and 507 or 508 characters place a 3 just before or just after a multiple
  // of 254: after 254 letters it is character 255, after 253 it is character 254. Some literals
  // are split because an escape would swallow the digit after it, as \xe9 followed by 1 would. The
  // s suffix keeps text behind a zero byte, where a plain literal would be cut off.
  return {
      {"one number a line", "3\n0\n0\n0\n1\n0\n0\n0\n1\n0\n0\n0\n1\n"},
      {"header and trailing text", "solid x\n3\n0 0 0 1 0 0 0 1 0 0 0 1 rest\n3\n" + kBody},
      {"space before and after", " 3\n" + kBody + "3 \n" + kBody},
      {"3 inside a body is a number", "3\n3\n3\n3\n0 0 0 0 0 0 0 0 0\n"},
      {"facet without its start line", "3\n" + kBody + kBody + "3\n" + kBody},
      {"final start", "3\n"},
      {"final start without line end", "x\n3"},
      {"empty file", ""},
      {"bad number zeroes the rest", "3\n1 2 x 4 5 6 7 8 9 1 2 3\n3\n" + kBody},
      {"given back sign and point", "3\n1 -x\n3\n" + kBody + "3\n1 +.\n3\n" + kBody},
      {"given back at the end of the file", "3\n1 +"},
      {"given back point at the end", "3\n1 -."},
      {"given back exponent at the end", "3\n1e"},
      {"exponents and a following E", "3\n1E 2.5e1E -3e-1 +.5 7. 1e 0 0 0 0 0 0\n"},
      {"exponent sign given back after E", "3\n1E+x 2\n3\n1.5E- 2\n3\n1e-E 4\n"},
      {"exponent then E twice", "3\n1e5EE 2E+3E 4\n"},
      {"no hex, infinity, nan", "3\n0x10 1\n3\n2 inf 1\n3\nnan 1\n"},
      {"comma is no decimal point", "3\n1,5 2\n"},
      {"signs", "3\n+1 -2 +-3\n3\n- 1\n3\n-0 +0 -.0 -0e5\n"},
      {"overflow and underflow", "3\n2e308 -1e400 1e-400 4.9e-324 2.4e-324 1e99999999999999999999 "
                                 "-1e-99999999999999999999 1.7976931348623157e308 0 0 0 0\n"},
      {"rounding", "3\n0.1 0.2 0.30000000000000004 2.2250738585072011e-308 "
                   "9007199254740993 1.00000000000000011102230246251565404 0 0 0 0 0 0\n"},
      {"overlong numbers",
       "3\n" + std::string(400, '7') + " 0." + std::string(1000, '0') + "1 " +
           std::string(300, '0') + "1.5e-3 " + "1" + std::string(500, '0') + "e-480\n"},
      {"number longer than the read block", "3\n1." + std::string(3 * kBlock, '3') + "e2 5\n"},
      {"blanks", "3\n\t1\v2\f3\r4 \r\n5\r\r\n6\n\n\n7 8 9 1 2 3\n"},
      {"zero bytes", "3\n1\0 2\n3\n\0" "1 2\n"s},
      {"high bytes", "\xff\x80\n3\n\xe9" "1\n3\n1\xff" "2\n"},
      {"carriage return and line feed", "3\r\n" + kBody + "3\r\r\n" + kBody + "\r\n3\r\n1\r\n2\r\n"},
      {"lone carriage return is no line end", "3\r" + kBody + "3\n\r" + kBody},
      {"long line in pieces", std::string(254, 'a') + "3\n" + kBody},
      {"long line piece boundary", std::string(253, 'a') + "3\n" + kBody},
      {"two full pieces", std::string(508, 'b') + "3\n" + kBody + std::string(508, 'b') + "3\r\n" + kBody},
      {"piece with a carriage return", std::string(507, 'b') + "3\r\n" + kBody + std::string(252, 'c') +
                                           "\r\n3\n" + kBody + std::string(253, 'c') + "\r\n3\n" + kBody},
      {"piece ends at a carriage return", std::string(253, 'd') + "\r3\n" + kBody +
                                              std::string(252, 'd') + "\r3\n" + kBody},
      {"start after a body left on its line", "3\n" + kBody.substr(0, kBody.size() - 1) + " 3\n3\n" + kBody},
  };
}

}  // namespace

TEST(CKVGe3DFacetReaderTest, OddFilesReadAsTheOracleReadsThem) {
  for (const Case& c : OddCases()) {
    // The difference is a text that is empty when both lists agree, so a failure prints what
    // differs.
    EXPECT_EQ(FacetDifference(OracleFacetReader::Read(c.text), ReadBytes(c.text)), "") << c.name;
  }
}

TEST(CKVGe3DFacetReaderTest, EveryCutByTheReadBlockReadsAlike) {
  // Each case at every offset around the end of the first read block: after
  // a line of filler (no facet start, so the facets are those of the case),
  // and inside the numbers of a facet that starts the file, after blanks
  // (skipped before a number, so the facets are those of the start line and
  // the case).
  for (const Case& c : OddCases()) {
    const std::vector<KVGeTriangleGrid> afterLine = OracleFacetReader::Read(c.text);
    const std::vector<KVGeTriangleGrid> afterBlanks = OracleFacetReader::Read("3\n" + c.text);
    // Going 3 beyond the text's length also covers files that end exactly at the block end or
    // shortly before it. The cap of 300 limits the work for the very long cases.
    const size_t reach = std::min<size_t>(c.text.size() + 3, 300);
    for (size_t before = 0; before <= reach; ++before) {
      // Filler and line end take kBlock - before bytes, so the first block holds exactly the first
      // before bytes of the case. With before = 2 the cut falls between its second and third byte.
      const std::string line = std::string(kBlock - before - 1, 'x') + "\n" + c.text;
      EXPECT_EQ(FacetDifference(afterLine, ReadBytes(line)), "")
          << c.name << ", " << before << " bytes before the block end, after a line";
      // The start line takes 2 bytes, hence the 2 subtracted here; the case begins at the same
      // offset as above.
      const std::string blanks = "3\n" + std::string(kBlock - before - 2, ' ') + c.text;
      EXPECT_EQ(FacetDifference(afterBlanks, ReadBytes(blanks)), "")
          << c.name << ", " << before << " bytes before the block end, after blanks";
    }
  }
}

TEST(CKVGe3DFacetReaderTest, GeneratedFilesReadAsTheOracleReadsThem) {
  // A well-formed file of many facets, and one of random pieces of the grammar.
  std::string clean = "solid generated\n";
  // Index i walks a grid 997 wide, so the facets differ and a lost or swapped one is noticed. The
  // text is more than 30 read blocks long.
  for (int i = 0; i < 20000; ++i) {
    const double x = (i % 997) * 0.37 - 100, y = (i / 997) * 1.13;
    clean += "3\n" + kvp::Format("%.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, 0.5, x + 1, y,
                                 -0.25, x, y + 1, 1e-7 * i) +
             "0.000000E+000 -7.071068E-001 7.071068E-001\n";
  }
  // The fixed seed repeats the same text on each run, so a failure can be reproduced.
  std::mt19937 random(11);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  const char* const pieces[] = {"\n3\n", "\r\n3\r\n", "\n3\r\n", "3\n", "3", "\n", "\r\n", "\r",
                                " ", "\t", "+", "-", ".", "e", "E", "e+", "E-", "x", ",", "0"};
  std::string noisy;
  while (noisy.size() < 48 * kBlock) {
    // Two draws in five build a number; the other three give a fragment, a long run of letters or
    // a long run of digits.
    switch (pick(5)) {
      case 0:
        noisy += pieces[pick(sizeof pieces / sizeof *pieces)];
        break;
      case 1:
        // Lengths from 250 to 259 lie on both sides of 254, as in the odd cases.
        noisy += std::string(250 + pick(10), 'a');
        break;
      case 2:
        noisy += std::string(1 + pick(400), '1');
        break;
      default: {
        std::string number = pick(3) == 0 ? (pick(2) ? "-" : "+") : "";
        number += std::to_string(random() % 100000);
        if (pick(2)) number += "." + std::to_string(random());
        // Exponents reach 329 in both directions, so some numbers overflow a double and others
        // underflow.
        if (pick(2)) number += std::string(pick(2) ? "e" : "E") + (pick(2) ? "-" : "") +
                               std::to_string(pick(330));
        if (pick(4) == 0) number += "E";
        noisy += number + (pick(5) ? " " : "\n");
      }
    }
  }
  for (const std::string* text : {&clean, &noisy}) {
    const std::vector<KVGeTriangleGrid> expected = OracleFacetReader::Read(*text);
    // Random text could contain almost no facets, and two nearly empty lists would agree without
    // proving much.
    EXPECT_GT(expected.size(), 500u);
    EXPECT_EQ(FacetDifference(expected, ReadBytes(*text)), "") << text->size() << " bytes";
  }
}

TEST(CKVGe3DFacetReaderTest, StreamIsReadFromItsPosition) {
  std::string text = "3\n1 2 3 4 5 6 7 8 9 1 2 3\n3\n" + kBody;
  FILE* file = fmemopen(text.data(), text.size(), "rb");
  ASSERT_NE(file, nullptr);
  // Skips the first start line, so the numbers after it belong to no facet and one facet remains.
  // A reader that rewound the stream would find two.
  ASSERT_EQ(std::fseek(file, 2, SEEK_SET), 0);
  std::vector<KVGeTriangleGrid> facets;
  EXPECT_TRUE(CKVGe3DFacetReader::ReadStream(file, facets));
  std::fclose(file);
  EXPECT_EQ(FacetDifference(OracleFacetReader::Read(text.substr(2)), facets), "");
  EXPECT_EQ(facets.size(), 1u);
}
