/*
 * Places a text, or its outlines as curves, where the left button is pressed. OnMouseDown gets the
 * text from MakeText, lets TrackRectangle size it when no dialog is used, lays it out and passes
 * the entities to Place. Until Place is reached, each early return leaves the drawing without a
 * new entity.
 */
#include "textbarcode/commands/CKVCreateTextCmd.h"

#include <string>
#include <vector>

#include "database/base/KVDbBase.h"
#include "database/entities/IKVDbCurve.h"
#include "database/store/KVDbEntityFactory.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "display/feedback/IKVRubberBound.h"
#include "display/view/IKVView.h"
#include "document/doc/IKVDocument.h"
#include "foundation/settings/KVSettingsFile.h"
#include "foundation/util/KVCharConversion.h"
#include "geometry/core/IKVGeCurve.h"
#include "geometry/curves/IKVBound.h"
#include "textbarcode/dialogs/KVSettingDialogs.h"
#include "textbarcode/text/CKVDbText.h"
#include "textbarcode/text/IKVDbText.h"
#include "textbarcode/vartext/CKVTextContext.h"
#include "textbarcode/vartext/IKVTextContext.h"

using KV::db::Owned;

namespace {

// Also the tool's name, so IsSet and the "Content" calls below use the same settings section.
constexpr char kSection[] = "CreateTextCmd";
constexpr long kLeftButton = 0;
// A drag below this many pixels each way counts as a click.
constexpr double kClickPixels = 4.0;
// A click gives this part of the visible width and height.
constexpr double kClickShare = 0.65;
// In map units; a rectangle with either side at or below this is not given to the text.
constexpr double kMinSide = 0.01;

}  // namespace

CKVCreateTextCmd::CKVCreateTextCmd() : CKVCreateTool("Text", kSection) {}

IKVDbText* CKVCreateTextCmd::MakeText(bool withDialog) const {
  Owned<IKVDbText> text(new IKVDbText());
  if (!withDialog) return text.release();
  // The dialog starts with the content last confirmed, or with "Text" when there is none.
  const std::string content = KV::GetMachineCompositeCFG(kSection, "Content", "Text");
  if (!content.empty()) {
    std::u16string wide;
    KV::GetWideByteChar(content.c_str(), wide);
    IKVTextContext common;
    common.SetCommonText(wide.c_str());
    text->SetTextContext(&common);
  }
  // A cancel frees the text and leaves the stored content as it was.
  if (!KV::tb::ShowTextSettingDialog(text.get())) return nullptr;
  std::string now;
  if (text->GetImpl()->GetTextContext()->GetText(now)) {
    KV::WriteMachineCompositeCFG(kSection, "Content", now.c_str());
  }
  return text.release();
}

bool CKVCreateTextCmd::TrackRectangle(IKVDocument* document, IKVDbText* text) {
  IKVDisplay* display = document->GetView()->GetDisplay();
  IKVRubberBound rubber;
  Owned<IKVBound> dragged(rubber.TrackNew(display, nullptr));
  if (!dragged) return false;
  IKVDisplayTransform* transform = display->GetDisplayTransform();
  double width = dragged->GetWidth();
  double height = dragged->GetHeight();
  // The pixel limit in map units: where one unit covers 2 pixels, 4 pixels become 2 units.
  const double click = kClickPixels / transform->ToPoints(1.0);
  // Both sides must be short, so a drag of 2 by 50 pixels still counts as a drag.
  if (width < click && height < click) {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    transform->GetFittedBounds(xmin, xmax, ymin, ymax);
    // A visible width of 200 gives a text width of 130.
    width = kClickShare * (xmax - xmin);
    height = kClickShare * (ymax - ymin);
  }
  if (width > kMinSide && height > kMinSide) text->SetRectAlignBound(width, height);
  return true;
}

short CKVCreateTextCmd::OnMouseDown(long button, long, long x, long y) {
  if (GetApplication() == nullptr || button != kLeftButton) return 0;
  const bool withDialog = IsSet("ShowDialog", "0");
  Owned<IKVDbText> text(MakeText(withDialog));
  if (!text) return 0;
  IKVDocument* document = ActiveDocument();
  if (document == nullptr) return 0;
  if (!withDialog && !TrackRectangle(document, text.get())) return 0;
  double mx = 0.0, my = 0.0;
  // The text goes to the pressed point; the dragged rectangle gives only its size.
  ToMap(document, x, y, mx, my);
  text->CoverTextToGeCurve(mx, my);
  // Read before the conversion below, which frees the text.
  Owned<IKVBound> bound(text->GetBound());
  std::vector<IKVDbEntity*> placed;
  if (IsSet("Convert2Curve", "1")) {
    std::vector<IKVGeCurve*> curves;
    // The curves are used after the text is gone, and from here each one must either go to an
    // entity or be released.
    text->GetTextGeCurve(curves);
    text.reset();
    for (IKVGeCurve* curve : curves) {
      IKVDbCurve* entity = KV::CreateDbCurveElement();
      if (entity == nullptr) {
        curve->Release();
        continue;
      }
      entity->SetGeCurve(curve);
      placed.push_back(entity);
    }
  } else {
    placed.push_back(text.release());
  }
  // A text of blanks has no outlines: nothing to add, no empty operation.
  if (placed.empty()) return 0;
  Place(document, placed, bound.get());
  return 1;
}
