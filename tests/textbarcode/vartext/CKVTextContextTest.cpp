/*
 * Checks the content behind a text: a plain string, a serial number, a date, a list of
 * replacements or a DXF string with fonts for its lines. One context keeps the fields of these
 * kinds side by side, and the kind last set decides what the line and character getters return.
 * FireNext moves variable content on and reports whether it did. The tests set content through the
 * public wrapper, inspect the implementation behind it, and compare the visible characters and the
 * stored bytes.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "textbarcode/vartext/CKVTextContext.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

// Every character of every line, lines joined by '|'.
std::u16string Shown(const CKVTextContext& c) {
  std::u16string out;
  int lines = 0;
  c.GetLineCount(lines);
  for (int i = 0; i < lines; ++i) {
    if (i) out += u'|';
    int n = 0;
    // The getters must succeed for each index inside the reported counts, so every use of this
    // helper also checks that counts and characters agree.
    EXPECT_TRUE(c.GetCharCount(i, n));
    for (int j = 0; j < n; ++j) {
      char16_t ch = 0;
      EXPECT_TRUE(c.GetChar(i, j, ch));
      out += ch;
    }
  }
  return out;
}

std::vector<uint8_t> Record(const CKVTextContext& c) {
  return kvtest::WriteBytes([&](IKVStream* s) { EXPECT_TRUE(c.Write(s)); });
}

}  // namespace

TEST(CKVTextContext, CommonTextIsCutAtCarriageReturns) {
  struct Case {
    const char16_t* text;
    int lines;
    const char16_t* shown;
  };
  // A return followed by a line feed ends a line, and one at the very end opens no further line.
  // In the case with a lone return, the B after it is not shown and does not begin a line.
  const Case cases[] = {
      {u"", 0, u""},        {u"A\r\nB", 2, u"A|B"}, {u"A\r\n", 1, u"A"},
      {u"A\rB", 1, u"A"},  {u"\r\n\r\nC", 3, u"||C"}, {u"One", 1, u"One"},
  };
  for (const Case& c : cases) {
    IKVTextContext context;
    context.SetCommonText(c.text);
    // Starts at -1 so that a count of 0 is known to have been written.
    int lines = -1;
    EXPECT_TRUE(context.GetImpl()->GetLineCount(lines));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(Shown(*context.GetImpl()), std::u16string(c.shown));
    EXPECT_FALSE(context.GetImpl()->IsVariant());
    EXPECT_FALSE(context.GetImpl()->FireNext());
  }
  IKVTextContext two;
  two.SetCommonText(u"A\r\nB");
  int n = 0;
  EXPECT_TRUE(two.GetImpl()->GetCharCount(1, n));
  EXPECT_EQ(n, 1);
  // Index 2 is one past the last of the two lines; below, index 1 is one past the single character
  // of the first line.
  EXPECT_FALSE(two.GetImpl()->GetCharCount(2, n));
  char16_t ch = 0;
  EXPECT_FALSE(two.GetImpl()->GetChar(0, 1, ch));
  std::string text;
  EXPECT_TRUE(two.GetImpl()->GetText(text));
  // GetText returns the content as it was set, line breaks included, whereas the line getters
  // leave the breaks out.
  EXPECT_EQ(text, "A\r\nB");
}

TEST(CKVTextContext, SerialNumberAdvancesByItsStep) {
  IKVTextContext context;
  context.SetSerialNum(u"SN", u"0099", u"X", 1);
  // Refers to the object inside the context, so contents set later through the wrapper show up
  // here too.
  CKVTextContext& c = *context.GetImpl();
  EXPECT_TRUE(c.IsVariant());
  EXPECT_EQ(Shown(c), u"SN0099X");
  EXPECT_TRUE(c.FireNext());
  // The number keeps its width when it carries: 0099 plus 1 is 0100, not 100.
  EXPECT_EQ(Shown(c), u"SN0100X");
  int lines = 0, n = 0;
  c.GetLineCount(lines);
  c.GetCharCount(0, n);
  EXPECT_EQ(lines, 1);
  // Two characters of prefix, four digits and one of suffix make 7.
  EXPECT_EQ(n, 7);
  char16_t ch = 0;
  EXPECT_FALSE(c.GetChar(1, 0, ch));
  std::string text;
  c.GetText(text);
  EXPECT_EQ(text, "SN0100X");

  context.SetSerialNum(u"", u"5", u"", 0);
  // A step of 0 does not count as an advance, and the number stays as it is.
  EXPECT_FALSE(c.FireNext());
  EXPECT_EQ(Shown(c), u"5");
}

TEST(CKVTextContext, DateAndTimeFollowTheClock) {
  IKVTextContext context;
  context.SetTimeFormat(u"%Y/%m/%d");
  // The format holds no hours or seconds, so this reading and the one made by GetText give the
  // same text within one day.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char expected[32];
  std::strftime(expected, sizeof expected, "%Y/%m/%d", &local);
  std::string text;
  context.GetImpl()->GetText(text);
  EXPECT_EQ(text, expected);
  // Four digits, two and two, with two slashes between them, make 10.
  EXPECT_EQ(text.size(), 10u);
  EXPECT_TRUE(context.GetImpl()->FireNext());
  EXPECT_EQ(context.GetImpl()->GetKind(), CKVTextContext::KVDATETIME);
}

TEST(CKVTextContext, ReplaceListShowsItsEntriesInTurnAndStaysInside) {
  IKVTextContext context;
  context.SetReplaceText({u"one", u"two", u"three"});
  CKVTextContext& c = *context.GetImpl();
  EXPECT_EQ(Shown(c), u"one");
  EXPECT_TRUE(c.FireNext());
  EXPECT_EQ(Shown(c), u"two");
  EXPECT_TRUE(c.FireNext());
  EXPECT_EQ(Shown(c), u"three");
  // On the last entry there is no further step: the result is false and the entry stays, without
  // wrapping round to the first.
  EXPECT_FALSE(c.FireNext());
  EXPECT_EQ(Shown(c), u"three");
  std::string text;
  c.GetText(text);
  EXPECT_EQ(text, "three");

  // A shorter list keeps the index inside it; an empty list shows nothing.
  context.SetReplaceText({u"a", u"b"});
  // The index was 2, on the third entry, and is pulled back to 1, the last one of the new list.
  EXPECT_EQ(Shown(c), u"b");
  context.SetReplaceText({});
  int n = -1;
  EXPECT_TRUE(c.GetCharCount(0, n));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(c.FireNext());
  std::vector<std::u16string> list{u"kept"};
  int value = -1;
  c.GetReplaceText(list, value);
  // The list passed in keeps its earlier element: with no entries to give, the getter does not
  // clear it.
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(value, 0);
}

TEST(CKVTextContext, DxfTextGivesLinesWithTheirFonts) {
  // The kind is -1 for a line without a font, 0 for a font set by \f and 1 for one set by \F.
  struct Line {
    const char16_t* text;
    const char16_t* face;
    int kind;
  };
  struct Case {
    const char16_t* dxf;
    std::vector<Line> lines;
  };
  // Face names come back in capitals, without a leading @ and without the options after a bar. A
  // \F name without an extension gains .shx, so txt becomes TXT.shx, while simplex.SHX keeps its
  // own. A group starts a new line, as a, b and c show. An unclosed group with a font gives no
  // lines, but an unclosed brace without one is plain text.
  const std::vector<Case> cases = {
      {u"ABC", {{u"ABC", u"", -1}}},
      {u"{\\fArial|b0|i0;Hello}", {{u"Hello", u"ARIAL", 0}}},
      {u"{\\Ftxt;Hi\\PThere}", {{u"Hi", u"TXT.shx", 1}, {u"There", u"TXT.shx", 1}}},
      {u"\\A1;Left", {{u"Left", u"", -1}}},
      {u"x\\{y", {{u"x{y", u"", -1}}},
      {u"A\\P\\PB", {{u"A", u"", -1}, {u"", u"", -1}, {u"B", u"", -1}}},
      {u"a{\\Fsimplex.SHX;b}c",
       {{u"a", u"", -1}, {u"b", u"SIMPLEX.SHX", 1}, {u"c", u"SIMPLEX.SHX", 1}}},
      {u"{\\f@SimSun;X\\P}Y", {{u"X", u"SIMSUN", 0}, {u"Y", u"", -1}}},
      {u"{\\fArial;", {}},
      {u"{open", {{u"{open", u"", -1}}},
      {u"a\\\\b\\", {{u"a\\b\\", u"", -1}}},
  };
  for (const Case& c : cases) {
    IKVTextContext context;
    context.SetDxfText(c.dxf);
    const CKVTextContext& t = *context.GetImpl();
    int lines = -1;
    t.GetLineCount(lines);
    // The message shows the first three characters of the case, so a new case needs a string of at
    // least that length.
    ASSERT_EQ(lines, static_cast<int>(c.lines.size())) << std::string(c.dxf, c.dxf + 3);
    for (int i = 0; i < lines; ++i) {
      std::u16string face, bigFace;
      int kind = 9;
      t.GetLineFont(i, face, bigFace, kind);
      EXPECT_EQ(face, std::u16string(c.lines[i].face));
      EXPECT_EQ(bigFace, u"");
      EXPECT_EQ(kind, c.lines[i].kind);
    }
    std::u16string expected;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      if (i) expected += u'|';
      expected += c.lines[i].text;
    }
    EXPECT_EQ(Shown(t), expected);
    EXPECT_TRUE(context.GetImpl()->FireNext());
  }
  // A second text carries only its own fonts.
  IKVTextContext context;
  context.SetDxfText(u"{\\fArial;A}\\PB");
  // Sets new content on the same context; fonts left over from Arial above would show up as kind 0
  // on the first line.
  context.SetDxfText(u"C\\PD");
  std::u16string face, bigFace;
  int kind = 9;
  context.GetImpl()->GetLineFont(0, face, bigFace, kind);
  EXPECT_EQ(kind, -1);
  context.GetImpl()->GetLineFont(5, face, bigFace, kind);
  // A line index beyond the text answers 0, not the -1 of an existing line without a font.
  EXPECT_EQ(kind, 0);
  std::string text = "x";
  context.GetImpl()->GetText(text);
  // Starting from x shows that GetText clears the string for DXF content instead of leaving it
  // alone.
  EXPECT_EQ(text, "");
}

TEST(CKVTextContext, VariantSwitchReturnsToTheKindLastSet) {
  IKVTextContext context;
  context.SetTimeFormat(u"%H");
  context.SetCommonText(u"plain");
  CKVTextContext& c = *context.GetImpl();
  c.SetVariant(true);
  // The date kind was remembered while the plain text was shown, and its format was kept too.
  EXPECT_EQ(c.GetKind(), CKVTextContext::KVDATETIME);
  c.SetVariant(false);
  EXPECT_EQ(c.GetKind(), CKVTextContext::KVCOMMONTEXT);
  EXPECT_EQ(Shown(c), u"plain");

  const auto copy = c.Clone();
  EXPECT_EQ(copy->GetKind(), CKVTextContext::KVCOMMONTEXT);
  copy->SetVariant(true);
  // The clone carries the stored fields, such as the time format checked below, but not the
  // remembered kind, so it switches to the serial number.
  EXPECT_EQ(copy->GetKind(), CKVTextContext::KVSERIALNUMBER);
  std::u16string format;
  copy->GetTimeFormat(format);
  EXPECT_EQ(format, u"%H");
}

TEST(CKVTextContext, RecordHoldsTheStoredFieldsOfEveryKind) {
  IKVTextContext context;
  context.SetCommonText(u"A\r\nB");
  EXPECT_EQ(kvtest::Hex(Record(*context.GetImpl())),
            "00 00 00 00 "                                       // step
            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "   // prefix, suffix, number, format
            "00 00 00 00 "                                       // current text
            "00 00 00 00 00 00 00 00 00 00 00 00 "               // index, value, kind
            "02 00 00 00 01 00 00 00 41 00 01 00 00 00 42 00 "   // lines
            "00 00 00 00");                                      // replace entries

  // Fills the fields of the several kinds first, so that the records below also carry data of
  // kinds that are not being shown.
  context.SetSerialNum(u"S", u"01", u"", 3);
  context.SetTimeFormat(u"%Y");
  context.SetReplaceText({u"r1", u"r2"});
  context.GetImpl()->FireNext();
  context.SetDxfText(u"{\\Ftxt;D}");
  for (int kind = 0; kind <= 4; ++kind) {
    CKVTextContext& c = *context.GetImpl();
    // Kind 0 is reached by switching back, the others by setting their content again.
    if (kind == 0) c.SetVariant(false);
    if (kind == 1) context.SetSerialNum(u"S", u"01", u"", 3);
    if (kind == 2) context.SetTimeFormat(u"%Y");
    if (kind == 3) context.SetReplaceText({u"r1", u"r2"});
    if (kind == 4) context.SetDxfText(u"{\\Ftxt;D}");
    const std::vector<uint8_t> bytes = Record(c);
    CKVTextContext read;
    ASSERT_TRUE(kvtest::ReadBytes(bytes, [&](IKVStream* s) { return read.Read(s); }));
    EXPECT_EQ(read.GetKind(), kind);
    EXPECT_EQ(Record(read), bytes);
    EXPECT_EQ(Shown(read), Shown(c));
    // The per-line fonts stay out of the record.
    std::u16string face, bigFace;
    int fontKind = 9;
    read.GetLineFont(0, face, bigFace, fontKind);
    EXPECT_EQ(face, u"");
    EXPECT_EQ(fontKind, 0);
    EXPECT_EQ(kvtest::CountTruncationsThatRead(bytes, [](IKVStream* s) {
                CKVTextContext t;
                return t.Read(s);
              }),
              0u);
  }
}

TEST(CKVTextContext, DamagedRecords) {
  IKVTextContext context;
  context.SetReplaceText({u"a", u"b"});
  std::vector<uint8_t> bytes = Record(*context.GetImpl());
  CKVTextContext target;
  target.SetCommonText(u"keep");
  // A line count far beyond the bytes.
  std::vector<uint8_t> badCount = bytes;
  // The step, the four strings and the current text take 4 bytes each here because the strings are
  // empty, and index, value and kind add 12. The line count thus starts at 36, and byte 39 is its
  // high byte.
  badCount[4 * 6 + 12 + 3] = 0x7f;
  EXPECT_FALSE(kvtest::ReadBytes(badCount, [&](IKVStream* s) { return target.Read(s); }));
  // A failed read leaves the earlier content in place instead of a half-filled context.
  EXPECT_EQ(Shown(target), u"keep");
  // A stored index beyond the list is taken as its last entry.
  std::vector<uint8_t> farIndex = bytes;
  // Byte 24 is the low byte of the index. The 9 is far past the two entries, so the reader settles
  // on index 1.
  farIndex[4 * 6] = 9;
  ASSERT_TRUE(kvtest::ReadBytes(farIndex, [&](IKVStream* s) { return target.Read(s); }));
  EXPECT_EQ(Shown(target), u"b");
  EXPECT_EQ(target.GetReplaceIndex(), 1);
  // Kind 7 is no kind: the record reads as a common text.
  std::vector<uint8_t> badKind = bytes;
  // Index and value take the 8 bytes from 24, so the kind starts at byte 32.
  badKind[4 * 6 + 8] = 7;
  ASSERT_TRUE(kvtest::ReadBytes(badKind, [&](IKVStream* s) { return target.Read(s); }));
  EXPECT_EQ(target.GetKind(), CKVTextContext::KVCOMMONTEXT);
  EXPECT_FALSE(target.IsVariant());
}
