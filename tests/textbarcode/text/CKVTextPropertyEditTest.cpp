/*
 * Edits a text through its property sheet and checks three outcomes: the rows the sheet writes to
 * a recording manager, the values stored in the text, and the events in the log. The fixture
 * creates the text and opens the sheet on it; Content and Align then send one edit each to
 * OnDataChange, naming the page, the key and the typed value. The sheet answers by rewriting one
 * row or by rebuilding a page. Calls and events pile up over a test, so Clear must come before an
 * edit whose calls are compared as a whole.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "platform/files/KVPaths.h"
#include "platform/win/KVOpenFileDialog.h"
#include "textbarcode/PropertySheetSupport.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"
#include "textbarcode/vartext/CKVTextContext.h"

namespace {

using sheettest::Lines;

class TextSheet : public sheettest::SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    text = new IKVDbText();
    text->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
    sheet = Open(text);
  }
  void Content(const char* key, const char* value) {
    sheet->OnDataChange(0, "TEXTCONTEXT", key, value);
  }
  void Align(const char* key, const char* value) {
    sheet->OnDataChange(0, "TEXTALIGN", key, value);
  }
  CKVDbText& Impl() { return *text->GetImpl(); }
  // Looks for the page name between two spaces, so it finds "AddPage TEXTALIGN Arrange" but not
  // "DeleteAttribPage TEXTALIGN", where the name ends the line.
  Lines Page(const std::string& page) const {
    Lines out;
    for (const std::string& line : manager.calls)
      if (line.find(" " + page + " ") != std::string::npos) out.push_back(line);
    return out;
  }

  IKVDbText* text = nullptr;
  IKVPropertyEdit* sheet = nullptr;
};

}  // namespace

TEST_F(TextSheet, ANewTextShowsThreePagesAndSelectsItsContentPage) {
  sheet->UpdateData(false);
  EXPECT_EQ(manager.Starting("AddPage"),
            (Lines{"AddPage BASIC General", "AddPage TEXTCONTEXT String", "AddPage TEXTALIGN Arrange"}));
  EXPECT_EQ(manager.calls.back(), "SetActivePage TEXTCONTEXT");
  // Rows for variable text, such as JUMPTYPE and STEP, are absent from a new text.
  EXPECT_EQ(manager.Keys("TEXTCONTEXT"),
            (Lines{"JUMPTEXT", "INPUTTEXT", "FONTTYPE", "TRUETYPEFACENAME", "HEIGHT", "WIDTH",
                   "LINECAP", "COLCAP", "OBLIQUE", "ROTATEANGLE", "BOLD", "ITALIC"}));
  EXPECT_EQ(manager.Starting("AddMultiString TEXTCONTEXT INPUTTEXT"),
            (Lines{"AddMultiString TEXTCONTEXT INPUTTEXT Input = Text"}));
  EXPECT_EQ(manager.Starting("AddList TEXTCONTEXT FONTTYPE"),
            (Lines{"AddList TEXTCONTEXT FONTTYPE Font type [TrueType Font|SHX Font] = TrueType Font"}));
  EXPECT_EQ(Page("TEXTALIGN"), (Lines{
      "AddPage TEXTALIGN Arrange",
      "AddTitle TEXTALIGN Align",
      "AddList TEXTALIGN ALIGNTYPE Type [SimpleText|Rect Align|Arc Align] = Rect Align",
      "AddTitle TEXTALIGN Rect Align",
      "AddList TEXTALIGN ALIGN Align Type [Left|Center|Right|Full] = Left",
      "AddTitle TEXTALIGN Bound",
      "AddStringValue TEXTALIGN RECTWIDTH Rect Width = 100.0000",
      "AddStringValue TEXTALIGN RECTHEIGHT Rect Height = 100.0000",
  }));
}

TEST_F(TextSheet, ArcAlignFillsTheEmptyArcAndRebuildsThePage) {
  Align("ALIGNTYPE", "Arc Align");
  CKVDbText& e = Impl();
  // The type numbers match the order of the ALIGNTYPE list: SimpleText is 0 and Arc Align is 2.
  EXPECT_EQ(e.GetTextType(), 2);
  // The switch supplies an arc where the text had none: radii of 50 and a half turn, shown as 180
  // degrees.
  EXPECT_DOUBLE_EQ(e.GetRadiusX(), 50.0);
  EXPECT_DOUBLE_EQ(e.GetRadiusY(), 50.0);
  EXPECT_DOUBLE_EQ(e.GetArcSweep(), 3.141592653589793);
  // Another type needs other rows, so the page is deleted and built anew, and the changed row is
  // selected again at the end.
  EXPECT_EQ(manager.calls.front(), "DeleteAttribPage TEXTALIGN");
  EXPECT_EQ(manager.Keys("TEXTALIGN"),
            (Lines{"ALIGNTYPE", "ELLIPSEDIR", "RADIOX", "RADIOY", "STARTANGLE", "ELLIPSEANGLE"}));
  EXPECT_EQ(manager.Starting("AddStringValue TEXTALIGN ELLIPSEANGLE"),
            (Lines{"AddStringValue TEXTALIGN ELLIPSEANGLE Angle = 180.0000"}));
  EXPECT_EQ(manager.calls.back(), "SetActiveAttrib TEXTALIGN ALIGNTYPE");
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));

  Clear();
  Align("STARTANGLE", "30");
  EXPECT_DOUBLE_EQ(e.GetArcStart(), 30 * 0.017453292519943295);
  // A plain value rewrites just its own row, in degrees, while the text stores radians: 30 x
  // 0.01745 = 0.5236.
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue TEXTALIGN STARTANGLE = 30.0000"}));
  Align("ELLIPSEDIR", "ClockWise");
  EXPECT_TRUE(e.GetClockwise());
  // A choice that is not in the list leaves the direction as it was.
  Align("ELLIPSEDIR", "Backwards");
  EXPECT_TRUE(e.GetClockwise());
  Align("RADIOX", "12.5");
  EXPECT_DOUBLE_EQ(e.GetRadiusX(), 12.5);
  Align("ALIGNTYPE", "SimpleText");
  EXPECT_EQ(e.GetTextType(), 0);
}

TEST_F(TextSheet, CharacterParametersApplyRefuseAndShowDegrees) {
  const double height = Impl().GetHeight();
  Content("HEIGHT", "0.005");
  // 0.005 is turned down, and the old height is written back over what was typed.
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue TEXTCONTEXT HEIGHT = " + KV::tb::Fixed(height)}));
  // A refused height still regenerates and ends as every change does.
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));
  EXPECT_DOUBLE_EQ(Impl().GetHeight(), height);

  Clear();
  Content("ROTATEANGLE", "90");
  EXPECT_DOUBLE_EQ(Impl().GetRotate(), 1.5707963267948966);
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue TEXTCONTEXT ROTATEANGLE = 90.0000"}));

  // These edits need no Clear between them, because only the stored values are compared.
  Content("HEIGHT", "7");
  Content("WIDTH", "80");
  Content("LINECAP", "1.5");
  Content("BOLD", "1");
  Content("OBLIQUE", "15");
  CKVDbText& e = Impl();
  EXPECT_DOUBLE_EQ(e.GetHeight(), 7.0);
  EXPECT_DOUBLE_EQ(e.GetWidth(), 80.0);
  EXPECT_DOUBLE_EQ(e.GetLineGap(), 1.5);
  EXPECT_TRUE(e.GetBold());
  EXPECT_DOUBLE_EQ(e.GetOblique(), 15 * 0.017453292519943295);
}

TEST_F(TextSheet, SwitchingToShxAndBackGivesTheFormerTrueTypeFace) {
  // The library's folder without an "shx" folder: no SHX font at all.
  kvtest::TempDir library;
  // Without this, fonts in the real folders could fill the list that is expected to be empty.
  kvp::OverrideFolders(library.Path(), library.Path());
  sheet->UpdateData(false);
  Clear();
  Content("FONTTYPE", "SHX Font");
  EXPECT_EQ(Impl().GetFontKind(), IKVDbText::KVSHXFONT);
  EXPECT_EQ(manager.Starting("AddList TEXTCONTEXT SHXFACENAME"),
            (Lines{"AddList TEXTCONTEXT SHXFACENAME Style [] = "}));
  EXPECT_TRUE(manager.Starting("AddList TEXTCONTEXT BIGSHXFACENAME").empty());
  EXPECT_EQ(manager.calls.back(), "SetActiveAttrib TEXTCONTEXT FONTTYPE");
  Content("FONTTYPE", "TrueType Font");
  kvp::OverrideFolders("", "");
  EXPECT_EQ(Impl().GetFontKind(), IKVDbText::KVTRUETYPE);
  // The face given in SetUp comes back after the time spent on SHX.
  EXPECT_EQ(Impl().GetFace(), u"DejaVu Sans");
}

TEST_F(TextSheet, TimeAndStepRowsFollowTheTextVariant) {
  // JUMPTEXT makes the text variable first, then JUMPTYPE picks the kind and with it the rows
  // shown.
  Content("JUMPTEXT", "1");
  Content("JUMPTYPE", "Time");
  EXPECT_EQ(Impl().GetTextContext()->GetKind(), CKVTextContext::KVDATETIME);
  EXPECT_EQ(manager.Starting("AddList TEXTCONTEXT TIME"),
            (Lines{"AddList TEXTCONTEXT TIME Time Format [%Y/%m/%d|%y/%m/%d|%H:%M:%S|%I:%M:%S:%p|"
                   "%B %d %Y|%b %d %Y|%A|%a] = %Y/%m/%d"}));
  Content("JUMPTYPE", "Serial Number");
  Clear();
  // A step of 0 is refused like the height of 0.005, but nothing is regenerated here: one row is
  // written back and no event follows.
  Content("STEP", "0");
  EXPECT_EQ(manager.calls.size(), 1u);
  // rfind from position 0 is a prefix test, so the value shown is left open.
  EXPECT_EQ(manager.calls[0].rfind("SetAttribValue TEXTCONTEXT STEP = ", 0), 0u);
  EXPECT_TRUE(log.events.empty());
  Clear();
  Content("STEP", "3");
  EXPECT_EQ(manager.calls, (Lines{"SetAttribValue TEXTCONTEXT STEP = 3"}));
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));
}

TEST_F(TextSheet, AddTextAppendsTheChosenFileToTheReplaceList) {
  kvtest::TempDir dir;
  const std::string path = dir.File("names.txt");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. The lines end in CR LF, and the entries must come out without either.
  std::ofstream(path, std::ios::binary) << "Ada\r\nGrace\r\n";
  // Answers in place of the file dialog, with true for a confirmed choice. The lambda refers to
  // path, so it is removed again before path goes out of scope.
  kvp::SetOpenFileChooser([&](const kvp::OPENFILENAMEA&, std::string& chosen) {
    chosen = path;
    return true;
  });
  Content("JUMPTEXT", "1");
  Content("JUMPTYPE", "Replace Text");
  Clear();
  Content("ADDTEXT", "");
  kvp::SetOpenFileChooser(nullptr);
  std::vector<std::u16string> entries;
  int current = -1;
  Impl().GetTextContext()->GetReplaceText(entries, current);
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"Ada", u"Grace"}));
  // The first of the added entries becomes the one shown.
  EXPECT_EQ(manager.Starting("AddList TEXTCONTEXT REPLACETEXT"),
            (Lines{"AddList TEXTCONTEXT REPLACETEXT Replace Text [Ada|Grace] = Ada"}));
  EXPECT_EQ(manager.Starting("AddButton"),
            (Lines{"AddButton TEXTCONTEXT ADDTEXT Add Text = Add Replace text"}));
  EXPECT_EQ(manager.calls.back(), "SetActiveAttrib TEXTCONTEXT ADDTEXT");
  EXPECT_EQ(log.events, (Lines{"map 2 0"}));
}
