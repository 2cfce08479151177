/*
 * Runs the text input dialog and the base configuration page through their modal loops without a
 * user. A Driver installs a step that the loop calls with the dialog's window; the step reads
 * controls and posts input, and DoModal then returns the result to the test. A LanguageFolder has
 * to exist before a dialog is made, because captions are looked up in its language file and
 * written back there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/files/KVIniFile.h"
#include "platform/text/KVCodePage.h"
#include "platform/win/KVDialogs.h"
#include "ui/KVUiTestSupport.h"
#include "ui/dialogs/CKVCFGDialog.h"
#include "ui/dialogs/CTextInputDlg.h"

namespace {

// Runs the modal loop with steps a user takes once the dialog waits.
class Driver {
 public:
  // The driver is one global setting, so a later Driver replaces an earlier one and the destructor
  // of either leaves none installed.
  explicit Driver(std::function<void(HWND)> step) { kvp::SetModalDialogDriver(std::move(step)); }
  ~Driver() { kvp::SetModalDialogDriver(nullptr); }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
};

// Posts a press and a release at the control's centre, in the screen coordinates that
// GetWindowRect gives; nothing happens until the modal loop takes them from the queue.
void ClickControl(HWND dialog, int id) {
  RECT r;
  kvp::GetWindowRect(kvp::GetDlgItem(dialog, id), &r);
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  kvp::PostMouseInput(WM_LBUTTONDOWN, centre);
  kvp::PostMouseInput(WM_LBUTTONUP, centre);
}

TEST(CTextInputDlg, TheTypedTextComesBackOnOk) {
  uitest::LanguageFolder language;
  uitest::Host host;
  CTextInputDlg dialog(host.wnd());
  dialog.m_strText = "old text";
  int steps = 0;
  std::string caption;
  bool selectedAll = false;
  Driver driver([&](HWND dlg) {
    // The step can be called again while the loop runs, so only the first call reads the dialog
    // and posts input.
    if (steps++ > 0) return;
    caption = kvp::GetWindowText(dlg);
    HWND edit = kvp::GetDlgItem(dlg, CTextInputDlg::kTextId);
    // The start values are the reverse of a real selection, so a message that writes nothing
    // cannot pass as "all selected"; 8 is the length of "old text".
    DWORD from = 1;
    DWORD to = 0;
    kvp::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    selectedAll = from == 0 && to == 8 && kvp::GetFocus() == edit;
    // Everything is selected, so the typing replaces the old text, and the single \r comes back as
    // \r\n.
    kvp::PostCharInput("first\rsecond");
    ClickControl(dlg, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Input Text");
  EXPECT_TRUE(selectedAll);
  EXPECT_EQ(dialog.m_strText, "first\r\nsecond");
  // The captions went into the language file.
  EXPECT_EQ(kvp::ReadProfileString(language.File(), "KV_Dialog_236", "title").value_or(""), "Input Text");
  EXPECT_EQ(kvp::ReadProfileString(language.File(), "KV_Dialog_236", "2").value_or(""), "Cancel");
}

TEST(CTextInputDlg, CancelAndAnEmptyQueueLeaveTheText) {
  uitest::LanguageFolder language;
  CTextInputDlg dialog;
  dialog.m_strText = "kept";
  {
    Driver driver([&](HWND dlg) {
      kvp::PostCharInput("typed");
      ClickControl(dlg, IDCANCEL);
      kvp::SetModalDialogDriver(nullptr);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(dialog.m_strText, "kept");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // nobody there: the loop ends
}

// The language file's texts replace the template's; Chinese resources give the Chinese template.
TEST(CTextInputDlg, TranslatedThroughTheLanguageFile) {
  uitest::LanguageFolder language;
  // Has to be written before the dialog is made. Only the title and control 1 get a text, so
  // Cancel keeps the template's caption.
  kvp::WriteProfileString(language.File(), "KV_Dialog_236", "title", "Enter a note");
  kvp::WriteProfileString(language.File(), "KV_Dialog_236", "1", "Done");
  std::string caption;
  std::string ok;
  std::string cancel;
  Driver driver([&](HWND dlg) {
    caption = kvp::GetWindowText(dlg);
    ok = kvp::GetDlgItemText(dlg, IDOK);
    cancel = kvp::GetDlgItemText(dlg, IDCANCEL);
    kvp::SetModalDialogDriver(nullptr);
  });
  CTextInputDlg dialog;
  dialog.DoModal();
  EXPECT_EQ(caption, "Enter a note");
  EXPECT_EQ(ok, "Done");
  EXPECT_EQ(cancel, "Cancel");

  // A second, empty folder takes over from the first, so the English entries written above cannot
  // hide the Chinese template. The language is set after it because the constructor switches to
  // English.
  uitest::LanguageFolder chinese;
  kvp::SetResourceLanguage(kvp::res::kLangChinesePRC);
  Driver second([&](HWND dlg) {
    caption = kvp::GetWindowText(dlg);
    ok = kvp::GetDlgItemText(dlg, IDOK);
    kvp::SetModalDialogDriver(nullptr);
  });
  CTextInputDlg again;
  again.DoModal();
  EXPECT_EQ(kvp::NarrowToUtf8(caption), "输入文本");
  EXPECT_EQ(kvp::NarrowToUtf8(ok), "确定");
}

TEST(CKVCFGDialog, BasePageOperations) {
  CKVCFGDialog page(CTextInputDlg::kTemplateId, nullptr);
  EXPECT_EQ(page.GetTechnicsCfg(), TRUE);
  page.EnableButtom();
  page.ShowTechnics();
  // With no driver installed the loop ends at once as a cancel, whereas a template that cannot be
  // found gives -1.
  EXPECT_EQ(page.DoModal(), IDCANCEL);
  CKVCFGDialog missing(1, nullptr);
  EXPECT_EQ(missing.DoModal(), -1);
  CKVCFGDialog byName("NoSuchTemplate", nullptr);
  EXPECT_EQ(byName.DoModal(), -1);
}

}  // namespace
