/*
 * Tests the property sheets of the 1D and 2D barcodes by sending key and value pairs to
 * OnDataChange, as an edit in the grid would. Three things are watched: the rows and answers the
 * sheet sends to the manager, recorded as text lines; the events in the log; and the values in the
 * entity. An accepted value changes the entity and logs an event, while a refused one is answered
 * by putting the old value back into the row. Both records accumulate, so tests call Clear before
 * a step whose output they compare as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/base/KVDbBase.h"
#include "textbarcode/PropertySheetSupport.h"
#include "textbarcode/entities/CKVDb1DBarcode.h"
#include "textbarcode/entities/CKVDb2DBarcode.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/entities/IKVDb2DBarcode.h"
#include "textbarcode/vartext/CKVTextContext.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

using KV::db::Owned;
using sheettest::Lines;

// Opens the sheet on a new 1D barcode with default values, so the expected rows below are those of
// an untouched entity.
class Barcode1DSheet : public sheettest::SheetFixture {
 protected:
  // The base set-up runs first, before Open is used.
  void SetUp() override {
    SheetFixture::SetUp();
    code = new IKVDb1DBarcode();
    sheet = Open(code);
  }
  // OnDataChange of the main page.
  void Change(const char* key, const char* value) {
    sheet->OnDataChange(0, "1DBARCODE", key, value);
  }
  CKVDb1DBarcode& Impl() { return *code->GetImpl(); }

  IKVDb1DBarcode* code = nullptr;  // the drawing owns it
  IKVPropertyEdit* sheet = nullptr;
};

// Unlike the 1D fixture, this one gives the barcode data and generates its curves at (20, 20)
// before the sheet is opened.
class Barcode2DSheet : public sheettest::SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    code = new IKVDb2DBarcode();
    IKVTextContext data;
    data.SetCommonText(u"KV-2026");
    code->Set2DEncodeContext(&data);
    code->Cover2DBarCodeToGeCurve(20, 20);
    sheet = Open(code);
  }
  void Change(const char* key, const char* value) {
    sheet->OnDataChange(0, "2DBARCODE", key, value);
  }
  CKVDb2DBarcode& Impl() { return *code->GetImpl(); }

  IKVDb2DBarcode* code = nullptr;
  IKVPropertyEdit* sheet = nullptr;
};

// The order is part of the check: Joined turns it into the item list of the BARCODETYPE row.
const Lines kSymbologyNames = {"EAN13",          "EAN8",     "UPCA",      "UPCE",
                               "STANDARD25",     "INTERLEAVED25", "INDUSTRIAL25", "CODE39",
                               "CODE39EXTENDED", "CODE93",   "CODE93EXTENDED", "CODE128A",
                               "CODE128B",       "CODE128C", "POSTNETCODE", "CODABAR"};

// The separator is left out only while the result is still empty, so {"A", "B"} gives "A|B", the
// form in which the recorded list rows show their items.
std::string Joined(const Lines& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : "|") + item;
  return out;
}

}  // namespace

TEST_F(Barcode1DSheet, ANewBarcodeShowsItsMainPageRowsInOrder) {
  // Passing false fills the rows from the entity; the calls this makes are what the test reads.
  sheet->UpdateData(false);
  Lines page;
  for (const std::string& line : manager.calls) {
    // The face row is left out because its items depend on the fonts installed on the machine; it
    // is checked separately by its start and its current item.
    if (line.find(" 1DBARCODE") != std::string::npos && line.find("TRUETYPEFACENAME") == std::string::npos) {
      page.push_back(line);
    }
  }
  EXPECT_EQ(page, (Lines{
      "AddPage 1DBARCODE 1DBarcode",
      "AddTitle 1DBARCODE Data",
      "AddCheck 1DBARCODE JUMPTEXT Special Text = 0",
      "AddTitle 1DBARCODE Text",
      "AddMultiString 1DBARCODE INPUTTEXT Input = 123456",
      "AddTitle 1DBARCODE Font",
      "AddStringValue 1DBARCODE FONTHEIGHT Font Height = 4.0000",
      "AddTitle 1DBARCODE Encode",
      "AddList 1DBARCODE BARCODETYPE Encode type [" + Joined(kSymbologyNames) + "] = EAN13",
      "AddCheck 1DBARCODE CHECKCODE Check Code = 0",
      "AddTitle 1DBARCODE Barcode Parameter",
      "AddStringValue 1DBARCODE BARHEIGHT Bar Height = 20.0000",
      "AddStringValue 1DBARCODE BARWIDTH Bar width = 0.3300",
      "AddStringValue 1DBARCODE SPACENUM Quite Zone = 10",
      "AddCheck 1DBARCODE SHOWTEXT Show Text = 0",
      "AddCheck 1DBARCODE CONVERT Reverse = 0",
      "SetActivePage 1DBARCODE",
  }));
  // The face row sits between the font height and the encode title, with
  // the entity's face current.
  EXPECT_EQ(manager.Keys("1DBARCODE")[3], "TRUETYPEFACENAME");
  const Lines face = manager.Starting("AddList 1DBARCODE TRUETYPEFACENAME Style [");
  // Asserted, not just expected, since face[0] is read next.
  ASSERT_EQ(face.size(), 1u);
  EXPECT_NE(face[0].find("] = Arial"), std::string::npos);
  // BASIC first; the main page is selected.
  EXPECT_EQ(manager.Starting("AddPage"), (Lines{"AddPage BASIC General", "AddPage 1DBARCODE 1DBarcode"}));
  EXPECT_EQ(manager.calls.back(), "SetActivePage 1DBARCODE");
}

TEST_F(Barcode1DSheet, EachKeyAppliesOrRefusesAndAcceptedChangesRegenerate) {
  Change("BARCODETYPE", "CODE128B");
  EXPECT_EQ(Impl().GetSymbology(), IKVDb1DBarcode::CODE128B);
  // A single event is expected per accepted change. The same line serves below as the sign that a
  // value was taken.
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));
  // The change regenerates the barcode at its insertion point.
  Owned<IKVBound> box(code->GetBound());
  EXPECT_TRUE(box);

  struct Case {
    const char* key;
    const char* value;
    const char* answer;  // the SetAttribValue of a refused value, or ""
  };
  // The cases run in order on one barcode, so an answer shows the value held at that point:
  // FONTHEIGHT is refused with 4.0000 before 2.5 is accepted. For SPACENUM, -2 is refused while 0
  // is allowed. NOSUCH is a third kind: it gets no answer and still logs the event, but the
  // symbology stays CODE128B.
  const Case cases[] = {
      {"BARCODETYPE", "NOSUCH", ""},  {"FONTHEIGHT", "0.005", "4.0000"},
      {"BARHEIGHT", "0", "20.0000"},  {"BARWIDTH", "-1", "0.3300"},
      {"SPACENUM", "-2", "10"},       {"SPACENUM", "0", ""},
      {"FONTHEIGHT", "2.5", ""},      {"BARWIDTH", "0.5", ""},
      {"CHECKCODE", "1", ""},         {"SHOWTEXT", "1", ""},
      {"CONVERT", "7", ""},           {"TRUETYPEFACENAME", "DejaVu Sans", ""},
  };
  for (const Case& c : cases) {
    // Clearing per case keeps the lines of one value from being counted for the next.
    Clear();
    Change(c.key, c.value);
    // A first character other than NUL means a refusal is expected: exactly one answer and no
    // event.
    if (*c.answer) {
      EXPECT_EQ(manager.calls,
                (Lines{"SetAttribValue 1DBARCODE " + std::string(c.key) + " = " + c.answer}))
          << c.key << " " << c.value;
      EXPECT_TRUE(log.events.empty()) << c.key;
    } else {
      EXPECT_EQ(log.events, (Lines{"map 2 0"})) << c.key << " " << c.value;
    }
  }
  CKVDb1DBarcode& e = Impl();
  EXPECT_EQ(e.GetSymbology(), IKVDb1DBarcode::CODE128B);
  EXPECT_EQ(e.GetQuietModules(), 0);
  EXPECT_DOUBLE_EQ(e.GetFontHeight(), 2.5);
  EXPECT_DOUBLE_EQ(e.GetBarHeight(), 20.0);
  EXPECT_DOUBLE_EQ(e.GetModuleWidth(), 0.5);
  EXPECT_TRUE(e.GetCheckCode());
  EXPECT_TRUE(e.GetShowText());
  // CONVERT was sent as "7", so a number other than 1 also switches the flag on.
  EXPECT_TRUE(e.GetInverse());
  EXPECT_EQ(e.GetFontFace(), u"DejaVu Sans");
}

TEST_F(Barcode1DSheet, AnEmptyTextIsRefusedAndAVariableBarcodeGetsSerialFields) {
  // Gives the barcode a text of its own, so the refusal below visibly restores this value and not
  // the default 123456.
  Change("INPUTTEXT", "KV-77");
  Clear();
  Change("INPUTTEXT", "");
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue 1DBARCODE INPUTTEXT = KV-77"}));
  EXPECT_TRUE(log.events.empty());

  Clear();
  Change("JUMPTEXT", "1");
  EXPECT_TRUE(Impl().GetContent()->IsVariant());
  // Switching the kind changes which rows exist, so the page is deleted first and then built again
  // with the four serial rows in place of INPUTTEXT.
  EXPECT_EQ(manager.calls.front(), "DeleteAttribPage 1DBARCODE");
  EXPECT_EQ(manager.Keys("1DBARCODE"),
            (Lines{"JUMPTEXT", "PREFIX", "NUMBER", "SUFFIX", "STEP", "FONTHEIGHT",
                   "TRUETYPEFACENAME", "BARCODETYPE", "CHECKCODE", "BARHEIGHT", "BARWIDTH",
                   "SPACENUM", "SHOWTEXT", "CONVERT"}));
  // The serial fields start with 123, 456 and 789; the former text KV-77 is not carried over.
  EXPECT_EQ(manager.Starting("AddStringValue 1DBARCODE PREFIX"),
            (Lines{"AddStringValue 1DBARCODE PREFIX Prefix = 123"}));
  EXPECT_EQ(manager.Starting("AddStringValue 1DBARCODE SUFFIX"),
            (Lines{"AddStringValue 1DBARCODE SUFFIX Suffix = 789"}));
  // After the rebuild the row that was edited becomes the active one again.
  EXPECT_EQ(manager.Starting("SetActiveAttrib"), (Lines{"SetActiveAttrib 1DBARCODE JUMPTEXT"}));

  // A barcode accepts a step of 0.
  Clear();
  Change("STEP", "0");
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));
  std::u16string prefix, number, suffix;
  // -1 can be neither the old step nor the new one by accident, so reading 0 proves the value was
  // stored.
  int step = -1;
  Impl().GetContent()->GetSerialNum(prefix, number, suffix, step);
  EXPECT_EQ(number, u"456");
  EXPECT_EQ(step, 0);
}

TEST_F(Barcode2DSheet, ChoosingQrResetsModeSizeAndLevelAndRebuildsThePage) {
  // Values other than 0 are set directly on the entity so that the three resets can be seen.
  Impl().SetSize(5);
  Impl().SetMode(2);
  Impl().SetLevel(4);
  Change("BARCODETYPE", "QR");
  CKVDb2DBarcode& e = Impl();
  EXPECT_EQ(e.GetSymbology(), IKVDb2DBarcode::QR);
  EXPECT_EQ(e.GetSize(), 0);
  EXPECT_EQ(e.GetMode(), 0);
  EXPECT_EQ(e.GetLevel(), 0);
  EXPECT_EQ(manager.calls.front(), "DeleteAttribPage 2DBARCODE");
  // QR has no bar height row, in contrast to PDF417 below.
  EXPECT_EQ(manager.Keys("2DBARCODE"),
            (Lines{"JUMPTEXT", "INPUTTEXT", "BARCODETYPE", "QRENCODE", "QRERRORLEVEL", "QRSIZE",
                   "BARWIDTH", "SPACENUM", "CONVERT"}));
  EXPECT_EQ(manager.Starting("AddStringValue 2DBARCODE INPUTTEXT"),
            (Lines{"AddStringValue 2DBARCODE INPUTTEXT Input = KV-2026"}));
  EXPECT_EQ(manager.Starting("AddList 2DBARCODE QRENCODE"),
            (Lines{"AddList 2DBARCODE QRENCODE Encode type [Number|AlphaNumber|ASCII|Japanese|Chiese] = Number"}));
  EXPECT_EQ(manager.Starting("AddList 2DBARCODE QRERRORLEVEL"),
            (Lines{"AddList 2DBARCODE QRERRORLEVEL Error Level [L(7%)|M(15%)|Q(25%)|H(30%)] = L(7%)"}));
  const Lines size = manager.Starting("AddList 2DBARCODE QRSIZE Matrix [Auto|V1(21x21)|V2(25x25)|");
  ASSERT_EQ(size.size(), 1u);
  EXPECT_NE(size[0].find("|V40(177x177)] = Auto"), std::string::npos);
  EXPECT_EQ(manager.Starting("SetActiveAttrib"), (Lines{"SetActiveAttrib 2DBARCODE BARCODETYPE"}));
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));

  Change("QRSIZE", "V40(177x177)");
  // "Auto" takes index 0, so version 40 sits at index 40 and the index is stored as the size.
  EXPECT_EQ(Impl().GetSize(), 40);
  Change("QRERRORLEVEL", "H(30%)");
  // Levels are stored by position too: L, M, Q, H are 0 to 3.
  EXPECT_EQ(Impl().GetLevel(), 3);
  Change("QRENCODE", "Chiese");
  // The name has to match the list item exactly as it is spelled there; it is the fifth item,
  // hence 4.
  EXPECT_EQ(Impl().GetMode(), 4);
  Change("QRENCODE", "Kanji");
  // A name that is not in the list leaves the mode as it was.
  EXPECT_EQ(Impl().GetMode(), 4);
}

TEST_F(Barcode2DSheet, Pdf417KeepsTheSizeAndShowsItsRowsWithTheBarHeight) {
  Change("BARCODETYPE", "DATAMATRIX");
  Change("DATAMATRIXSIZE", "16x48");
  // The same index 31 that the setting dialog test uses for 16x48.
  EXPECT_EQ(Impl().GetSize(), 31);
  Change("DATAMATRIXENCODE", "EDIFACT");
  EXPECT_EQ(Impl().GetMode(), 3);
  Clear();
  Change("BARCODETYPE", "PDF417");
  EXPECT_EQ(Impl().GetSymbology(), IKVDb2DBarcode::PDF417);
  // The size chosen for Data Matrix stays when PDF417 is selected, whereas the mode goes back from
  // 3 to 0. Choosing QR resets both.
  EXPECT_EQ(Impl().GetSize(), 31);
  EXPECT_EQ(Impl().GetMode(), 0);
  EXPECT_EQ(manager.Keys("2DBARCODE"),
            (Lines{"JUMPTEXT", "INPUTTEXT", "BARCODETYPE", "PDF417ENCODE", "PDF417ROWS",
                   "PDF417COLS", "PDF417ERRORLEVEL", "BARHEIGHT", "BARWIDTH", "SPACENUM",
                   "CONVERT"}));
  EXPECT_EQ(manager.Starting("AddList 2DBARCODE PDF417ENCODE"),
            (Lines{"AddList 2DBARCODE PDF417ENCODE Encode type [Text Mode(TC)|Byte Mode(BC)|Num  Mode(NC)] = Text Mode(TC)"}));

  struct Case {
    const char* key;
    const char* value;
    const char* answer;
  };
  // As in the 1D table, an empty answer stands for an accepted value. The mode name is matched
  // with its two blanks, as in the list row above.
  const Case cases[] = {
      {"PDF417ROWS", "-1", "0"},   {"PDF417ROWS", "0", ""},     {"PDF417COLS", "4", ""},
      {"SPACENUM", "-2", "2"},     {"SPACENUM", "0", ""},       {"BARHEIGHT", "0.001", "20.0000"},
      {"BARWIDTH", "0.6", ""},     {"PDF417ERRORLEVEL", "12", ""}, {"PDF417ENCODE", "Num  Mode(NC)", ""},
      {"CONVERT", "1", ""},
  };
  // Known values are planted for the refusals: ROWS -1 must be answered with 0 and SPACENUM -2
  // with 2.
  Impl().SetRows(0);
  Impl().SetQuietModules(2);
  for (const Case& c : cases) {
    Clear();
    Change(c.key, c.value);
    if (*c.answer) {
      EXPECT_EQ(manager.calls,
                (Lines{"SetAttribValue 2DBARCODE " + std::string(c.key) + " = " + c.answer}))
          << c.key;
      EXPECT_TRUE(log.events.empty()) << c.key;
    } else {
      EXPECT_EQ(log.events, (Lines{"map 2 0"})) << c.key << " " << c.value;
    }
  }
  CKVDb2DBarcode& e = Impl();
  // From here on the final state proves that refused values left no trace and that accepted ones
  // replaced the planted ones.
  EXPECT_EQ(e.GetRows(), 0);
  EXPECT_EQ(e.GetCols(), 4);
  EXPECT_EQ(e.GetQuietModules(), 0);
  EXPECT_DOUBLE_EQ(e.GetHeight(), 20.0);
  EXPECT_DOUBLE_EQ(e.GetModuleWidth(), 0.6);
  EXPECT_EQ(e.GetLevel(), 12);
  // "Num  Mode(NC)" is the third item of the list, so the mode is 2.
  EXPECT_EQ(e.GetMode(), 2);
  EXPECT_TRUE(e.GetReverse());
}
