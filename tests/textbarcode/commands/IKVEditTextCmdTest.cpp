/*
 * Checks when the text editing command is available and what it does to the selected text. The
 * fixture registers the command with the application, and the tests put entities into the document
 * and select them by id. Clicking the command opens a modal dialog, so a driver that answers it
 * must be in place before the click. The results are read from the entity's bounds, the document's
 * event log and the window's update rectangle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/base/KVDbBase.h"
#include "geometry/curves/IKVBound.h"

#include "textbarcode/commands/IKVEditTextCmd.h"
#include "textbarcode/commands/ToolTestSupport.h"
#include "textbarcode/dialogs/DialogTestSupport.h"
#include "textbarcode/entities/IKVDb1DBarcode.h"
#include "textbarcode/text/IKVDbText.h"

namespace {

using KV::db::Owned;

class EditText : public tooltest::ToolFixture {
 protected:
  // The base set-up comes first, because it provides the document and the window the command works
  // on.
  void SetUp() override {
    ToolFixture::SetUp();
    command = new IKVEditTextCmd();
    app.GetCmdManager()->Add(command, 3);
    command->OnCreate(&app);
  }
  long Add(IKVDbEntity* entity) { return Database()->GetShapeTable()->Add(entity, true); }

  IKVEditTextCmd* command = nullptr;  // the command manager owns it
};

}  // namespace

TEST_F(EditText, EnabledOnlyForExactlyOneSelectedText) {
  char name[32] = {}, category[32] = {};
  EXPECT_EQ(command->GetName(name), 11);
  EXPECT_STREQ(name, "EditTextCmd");
  command->GetCategory(category);
  EXPECT_STREQ(category, "Text");
  // Unlike the create tools it returns no tool, so it acts at once on a click and does not take
  // over the mouse.
  EXPECT_EQ(command->GetTool(), nullptr);
  EXPECT_EQ(command->GetRawObject(), static_cast<void*>(command));

  const long first = Add(new IKVDbText());
  const long second = Add(new IKVDbText());
  const long code = Add(new IKVDb1DBarcode());
  struct Case {
    std::vector<long> selected;
    bool enabled;
  };
  // Covers no selection, one text, two texts and a single entity of another kind. Going back to
  // one text at the end shows that the answer follows the current selection.
  const Case cases[] = {
      {{}, false}, {{first}, true}, {{first, second}, false}, {{code}, false}, {{second}, true},
  };
  for (const Case& c : cases) {
    Selection()->Clear();
    for (long id : c.selected) Selection()->Add(id);
    EXPECT_EQ(command->GetEnabled(), c.enabled) << c.selected.size();
  }
  // Never given an application, so both calls must cope without a document or a selection.
  IKVEditTextCmd idle;
  EXPECT_FALSE(idle.GetEnabled());
  idle.OnClick();
}

TEST_F(EditText, OkInTheDialogLaysTheTextOutAgainAndTellsTheChange) {
  auto* text = new IKVDbText();
  text->SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
  // Lays the text out before the click, so that there is a bound to compare with afterwards.
  text->CoverTextToGeCurve(40, 120);
  const long id = Add(text);
  Selection()->Add(id);
  Owned<IKVBound> before(text->GetBound());
  ASSERT_TRUE(before);
  // Clears what is already waiting to be redrawn; the check after the cancel then sees only what
  // the command itself caused.
  TakeUpdate();
  {
    dlgtest::Driver cancel([](HWND dlg) { dlgtest::Click(dlg, IDCANCEL); });
    command->OnClick();
  }
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(TakeUpdate().right, 0);
  {
    dlgtest::Driver confirm([](HWND dlg) {
      dlgtest::Type(dlg, 1103, "A much longer text");
      dlgtest::Click(dlg, 1033);
    });
    command->OnClick();
  }
  // Laid out again at its insertion point with the new content.
  Owned<IKVBound> after(text->GetBound());
  ASSERT_TRUE(after);
  EXPECT_GT(after->GetWidth(), before->GetWidth());
  // Type 2 reports a change to an existing element, where placing a new one logs type 1. The id
  // stays the same because the text is edited in place.
  EXPECT_EQ(log.events, (tooltest::Lines{"element " + std::to_string(id) + " type 2 0"}));
  EXPECT_GT(TakeUpdate().right, 0);
}
