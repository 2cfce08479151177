/*
 * Opens the text setting dialog on different texts and checks both what it shows at first and what
 * its OK button writes back. RunDialog is the common path: it takes a Shown snapshot as soon as
 * the dialog waits, then lets the test's steps act as the user and close the window. Tests compare
 * the snapshot for the opening state and read the text entity for the result. The import test also
 * replaces the file chooser, which has to be reset before its captured locals go away.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"
#include "foundation/settings/KVSettingsFile.h"
#include "platform/win/KVOpenFileDialog.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/dialogs/CKVTextSettingDialog.h"
#include "textbarcode/dialogs/DialogTestSupport.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"
#include "textbarcode/vartext/CKVTextContext.h"
#include "textbarcode/vartext/IKVTextContext.h"

namespace {

using dlgtest::Driver;
using Strings = std::vector<std::string>;

// What the dialog shows once it waits.
struct Shown {
  std::string caption, text, prefix, number, suffix, step, height, width, rectWidth, rectHeight,
      radiusX, arc, time;
  // Check states of the radio buttons come first; the flags ending in On below tell whether a
  // control is enabled.
  bool common = false, special = false, serial = false, timeKind = false, trueType = false;
  bool textOn = false, serialOn = false, timeOn = false, boldOn = false, shxOn = false;
  // -2 differs from the -1 that a list without a selection reports, so a snapshot that was never
  // filled can be told apart.
  int face = -2;
};

// Copies the values out while the controls exist, since they can no longer be asked once DoModal
// has returned.
Shown Look(HWND dlg) {
  auto text = [dlg](int id) { return kvp::GetDlgItemText(dlg, id); };
  auto checked = [dlg](int id) {
    return kvp::SendMessage(dlgtest::Item(dlg, id), BM_GETCHECK, 0, 0) != 0;
  };
  Shown s;
  s.caption = kvp::GetWindowText(dlg);
  s.text = text(1103);
  s.prefix = text(1004);
  s.number = text(1005);
  s.suffix = text(1006);
  s.step = text(1007);
  s.height = text(285);
  s.width = text(251);
  s.rectWidth = text(252);
  s.rectHeight = text(248);
  s.radiusX = text(222);
  s.arc = text(208);
  // Without a current item the index is -1, the text lookup fails and the field reads "(none)".
  s.time = dlgtest::ItemText(dlg, 1010, dlgtest::Current(dlg, 1010));
  s.common = checked(1101);
  s.special = checked(1102);
  s.serial = checked(1104);
  s.timeKind = checked(1105);
  s.trueType = checked(1015);
  s.textOn = dlgtest::Enabled(dlg, 1103);
  s.serialOn = dlgtest::Enabled(dlg, 1004);
  s.timeOn = dlgtest::Enabled(dlg, 1010);
  s.boldOn = dlgtest::Enabled(dlg, 1013);
  s.shxOn = dlgtest::Enabled(dlg, 1018);
  s.face = dlgtest::Current(dlg, 1016);
  return s;
}

// Opens the dialog for text, looks, then takes the steps.
Shown RunDialog(IKVDbText& text, std::function<void(HWND)> steps, intptr_t expected = IDOK) {
  // The steps have to end with a button that closes the dialog, and expected names the result of
  // that button. The look comes first so that the snapshot holds the opening state, untouched by
  // the steps.
  CKVTextSettingDialog dialog;
  dialog.m_pText = &text;
  Shown shown;
  Driver driver([&](HWND dlg) {
    shown = Look(dlg);
    steps(dlg);
  });
  EXPECT_EQ(dialog.DoModal(), expected);
  return shown;
}

}  // namespace

TEST(TextSettingDialog, ANewTextOpensWithItsTextAndTheDefaults) {
  uitest::LanguageFolder language;
  IKVDbText text;
  // Cancelling is enough here, because only the opening state is compared.
  const Shown s = RunDialog(text, [](HWND dlg) { dlgtest::Click(dlg, IDCANCEL); }, IDCANCEL);
  EXPECT_EQ(s.caption, "Text Setting");
  EXPECT_EQ(s.text, "Text");
  EXPECT_TRUE(s.common);
  EXPECT_FALSE(s.special);
  EXPECT_TRUE(s.trueType);
  EXPECT_EQ(s.height, "10");
  EXPECT_EQ(s.width, "100");
  EXPECT_EQ(s.rectWidth, "100");
  EXPECT_EQ(s.rectHeight, "100");
  EXPECT_EQ(s.radiusX, "50");
  EXPECT_EQ(s.arc, "180");
  EXPECT_TRUE(s.textOn);
  EXPECT_FALSE(s.serialOn);
  EXPECT_FALSE(s.timeOn);
  EXPECT_TRUE(s.boldOn);
  EXPECT_FALSE(s.shxOn);
}

TEST(TextSettingDialog, VariableTextsOpenWithTheirKindAndFields) {
  uitest::LanguageFolder language;
  IKVDbText serial;
  IKVTextContext numbers;
  numbers.SetSerialNum(u"SN", u"0007", u"-A", 3);
  serial.SetTextContext(&numbers);
  Shown s = RunDialog(serial, [](HWND dlg) { dlgtest::Click(dlg, IDCANCEL); }, IDCANCEL);
  EXPECT_TRUE(s.special);
  EXPECT_TRUE(s.serial);
  // Comparing the four fields as one list makes a failure print all of them together.
  EXPECT_EQ((Strings{s.prefix, s.number, s.suffix, s.step}), (Strings{"SN", "0007", "-A", "3"}));
  EXPECT_FALSE(s.textOn);
  EXPECT_TRUE(s.serialOn);

  // A time without format gets the first format, stored in its content.
  IKVDbText clock;
  IKVTextContext empty;
  empty.SetTimeFormat(u"");
  clock.SetTextContext(&empty);
  s = RunDialog(clock, [](HWND dlg) { dlgtest::Click(dlg, IDCANCEL); }, IDCANCEL);
  EXPECT_TRUE(s.timeKind);
  EXPECT_EQ(s.time, "%Y/%m/%d");
  EXPECT_TRUE(s.timeOn);
  std::u16string format;
  // The dialog was cancelled, yet the format is there: it is stored while the dialog opens, not by
  // OK.
  clock.GetImpl()->GetTextContext()->GetTimeFormat(format);
  EXPECT_EQ(format, u"%Y/%m/%d");

  // A known format is selected and kept by OK.
  IKVTextContext hours;
  hours.SetTimeFormat(u"%H:%M:%S");
  clock.SetTextContext(&hours);
  s = RunDialog(clock, [](HWND dlg) { dlgtest::Click(dlg, CKVTextSettingDialog::kOk); });
  EXPECT_EQ(s.time, "%H:%M:%S");
  clock.GetImpl()->GetTextContext()->GetTimeFormat(format);
  EXPECT_EQ(format, u"%H:%M:%S");
}

TEST(TextSettingDialog, OkWritesTheFontAndLayoutIntoTheText) {
  uitest::LanguageFolder language;
  IKVDbText text;
  bool boldOff = true, boldAgain = false;
  RunDialog(text, [&](HWND dlg) {
    dlgtest::Type(dlg, 1103, "KVCORE");
    dlgtest::Type(dlg, 285, "7.5");
    dlgtest::Type(dlg, 251, "80");
    dlgtest::Check(dlg, 1013);
    // With 1017 chosen the bold box is disabled, and going back to 1015 enables it again. Its
    // check mark outlives the round trip, as GetBold shows below.
    dlgtest::Choose(dlg, {1015, 1017}, 1017);
    boldOff = dlgtest::Enabled(dlg, 1013);
    dlgtest::Choose(dlg, {1015, 1017}, 1015);
    boldAgain = dlgtest::Enabled(dlg, 1013);
    dlgtest::Choose(dlg, {216, 217, 218, 219}, 219);
    dlgtest::Type(dlg, 269, "90");
    dlgtest::Type(dlg, 252, "40");
    // Text that is no number is written as 0.0; the 100 shown at opening does not stay.
    dlgtest::Type(dlg, 248, "not a number");
    dlgtest::Click(dlg, CKVTextSettingDialog::kOk);
  });
  EXPECT_FALSE(boldOff);
  EXPECT_TRUE(boldAgain);
  // The reference is read again after the second dialog, so both runs are checked on the same
  // object.
  const CKVDbText& e = *text.GetImpl();
  std::string content;
  e.GetTextContext()->GetText(content);
  EXPECT_EQ(content, "KVCORE");
  EXPECT_DOUBLE_EQ(e.GetHeight(), 7.5);
  EXPECT_DOUBLE_EQ(e.GetWidth(), 80.0);
  EXPECT_TRUE(e.GetBold());
  EXPECT_EQ(e.GetFontKind(), IKVDbText::KVTRUETYPE);
  EXPECT_EQ(e.GetAlignment(), IKVDbText::KVALIGNFULL);
  // The field takes degrees and the entity keeps radians: 90 becomes pi / 2.
  EXPECT_DOUBLE_EQ(e.GetOblique(), 3.141592653589793 / 2);
  EXPECT_EQ(e.GetTextType(), IKVDbText::KVRECTTEXT);
  EXPECT_DOUBLE_EQ(e.GetRectWidth(), 40.0);
  EXPECT_DOUBLE_EQ(e.GetRectHeight(), 0.0);
  // The face shown is written back to the settings.
  EXPECT_EQ(KV::GetMachineCompositeCFG("Text", "TrueType", "(none)"), KV::tb::Narrow(e.GetFace()));

  // The arc layout applies the arc fields only.
  RunDialog(text, [&](HWND dlg) {
    // Choose clears the listed buttons before clicking, so each call must list the whole group the
    // button belongs to.
    dlgtest::Choose(dlg, {1020, 1022}, 1022);
    dlgtest::Choose(dlg, {226, 227}, 227);
    dlgtest::Type(dlg, 222, "30");
    dlgtest::Click(dlg, CKVTextSettingDialog::kOk);
  });
  EXPECT_EQ(e.GetTextType(), IKVDbText::KVELLIPSETEXT);
  EXPECT_DOUBLE_EQ(e.GetRadiusX(), 30.0);
  // The arc field was not touched: its 180 degrees from the opening arrive as pi.
  EXPECT_DOUBLE_EQ(e.GetArcSweep(), 3.141592653589793);
  EXPECT_FALSE(e.GetClockwise());
}

TEST(TextSettingDialog, ImportAppendsTheFileLinesToTheReplaceList) {
  uitest::LanguageFolder language;
  kvtest::TempDir dir;
  const std::string path = dir.File("names.txt");
  // The blank line and the unterminated last line are deliberate input: the first must be skipped,
  // the second still read. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << "Ada\nGrace\n\nLinus";
  std::string filter;
  kvp::SetOpenFileChooser([&](const kvp::OPENFILENAMEA& request, std::string& chosen) {
    // The filter is a list of strings separated by NUL and closed by a double NUL, so it needs an
    // explicit length: 16 + 1 for the label, 5 + 1 for the pattern and 1 for the end make 24.
    filter.assign(request.lpstrFilter, 24);
    EXPECT_EQ(request.Flags, kvp::OFN_HIDEREADONLY | kvp::OFN_OVERWRITEPROMPT);
    chosen = path;
    return true;
  });
  IKVDbText text;
  RunDialog(text, [&](HWND dlg) {
    dlgtest::Choose(dlg, {1101, 1102}, 1102);
    dlgtest::Choose(dlg, {1104, 1105, 1106}, 1106);
    dlgtest::Click(dlg, CKVTextSettingDialog::kImport);
    dlgtest::Click(dlg, CKVTextSettingDialog::kImport);
    dlgtest::Click(dlg, CKVTextSettingDialog::kOk);
  });
  // The chooser lambda refers to path and filter, so it must be removed before they go out of
  // scope.
  kvp::SetOpenFileChooser(nullptr);
  EXPECT_EQ(filter, std::string("Text file(*.txt)\0*.txt\0\0", 24));
  std::vector<std::u16string> entries;
  int current = 0;
  text.GetImpl()->GetTextContext()->GetReplaceText(entries, current);
  // The list is not emptied first: the second import repeats the lines.
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"Ada", u"Grace", u"Linus", u"Ada", u"Grace", u"Linus"}));
}
