/*
 * Checks how a face name, weight and slant are matched to a font file, which face steps in for a
 * character the named one lacks, and what the lists of installed families and fonts contain. The
 * expected values are real file names, so DejaVu Sans and Noto Sans CJK must be installed on the
 * machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/text/KVFontFaces.h"

namespace {

// Without a slash, npos + 1 wraps to 0 and the whole string is returned.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

TEST(KVFontFaces, NamesFindTheirFacesWithoutRegardToCase) {
  struct Case {
    const char* name;
    int weight;
    bool italic;
    const char* file;
    bool oblique;
  };
  const Case cases[] = {
      {"DejaVu Sans", 400, false, "DejaVuSans.ttf", false},
      {"dejavu sans  ", 0, false, "DejaVuSans.ttf", false},
      {"DEJAVU SANS", 700, false, "DejaVuSans-Bold.ttf", false},
      {"DejaVu Sans Bold", 400, false, "DejaVuSans-Bold.ttf", false},  // a full name
      {"DejaVu Sans Mono", 400, false, "DejaVuSansMono.ttf", false},
      {"Noto Sans CJK SC", 700, false, "NotoSansCJK-Bold.ttc", false},
      {"Noto Sans CJK SC", 400, true, "NotoSansCJK-Regular.ttc", true},  // slant synthesised
  };
  for (const Case& c : cases) {
    kvp::KVFaceMatch match;
    ASSERT_TRUE(kvp::MatchFace(c.name, c.weight, c.italic, &match)) << c.name;
    EXPECT_EQ(FileName(match.file), c.file) << c.name;
    EXPECT_EQ(match.oblique, c.oblique) << c.name;
    // Bold requests here find a real bold file, so no synthetic thickening may be asked for.
    EXPECT_FALSE(match.embolden) << c.name;
  }
  kvp::KVFaceMatch any;
  EXPECT_TRUE(kvp::MatchFace("No Such Face Anywhere", 400, false, &any));
  EXPECT_FALSE(any.file.empty());
  kvp::KVFaceMatch cjk;
  ASSERT_TRUE(kvp::MatchFaceForChar("DejaVu Sans", 400, false, U'\u4E2D', &cjk));
  // rfind from position 0 gives 0 just when the name starts with DejaVu, so the ideograph must
  // come from another font.
  EXPECT_NE(FileName(cjk.file).rfind("DejaVu", 0), 0u) << cjk.file;
}

TEST(KVFontFaces, ListsTheInstalledFamiliesAndFonts) {
  const auto families = kvp::FontFamilies();
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  // In a sorted list equal names are neighbours, so this proves that no family is listed twice.
  EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
  EXPECT_NE(std::find(families.begin(), families.end(), u"DejaVu Sans"), families.end());
  EXPECT_NE(std::find(families.begin(), families.end(), u"Noto Sans CJK SC"), families.end());

  bool dejavu = false, noto = false;
  for (const kvp::KVInstalledFont& font : kvp::InstalledFonts()) {
    if (font.file == u"DejaVuSans.ttf") {
      EXPECT_EQ(font.name, u"DejaVu Sans (TrueType)");
      dejavu = true;
    }
    // A collection file holds several faces, so the entry is picked by its SC name as well as its
    // file.
    if (font.file == u"NotoSansCJK-Regular.ttc" && font.name.find(u"SC") != std::u16string::npos) {
      EXPECT_NE(font.name.find(u" (OpenType)"), std::u16string::npos);
      noto = true;
    }
  }
  EXPECT_TRUE(dejavu);
  EXPECT_TRUE(noto);
}
