#pragma once
// A text as a drawing entity: its content (possibly variable), its font
// (a TrueType face or SHX font files) and its layout at a point, in a
// rectangle or along an ellipse arc. Its outline curves are regenerated from
// these (CoverTextToGeCurve), never stored; the edits since placement are
// kept as transform records and replayed on every regeneration.
//
// A text from narrow text, a face and a height, at (x, y):
//   IKVTextContext content;
//   content.SetCommonText(wide text);        // KV::GetWideByteChar converts narrow text
//   IKVDbText text;
//   text.SetFontFace(IKVDbText::KVTRUETYPE, u"DejaVu Sans", nullptr, false, 1);
//   text.SetFontInfo(height, 100.0, false, false);
//   text.SetPointAlign();                    // or SetRectAlignBound / SetEllipseAlignInfo
//   text.SetTextContext(&content);
//   text.CoverTextToGeCurve(x, y);
//   text.GetTextGeCurve(curves);             // clones of the outlines, the caller's
#include <memory>
#include <vector>

#include "database/entity/KVDbEntityFacade.h"

class CKVDbText;
class IKVGeCurve;
class IKVTextContext;

class KV_API IKVDbText : public IKVDbEntity {
 public:
  // Layout modes.
  enum TEXTTYPE : int32_t { KVPOINTTEXT = 0, KVRECTTEXT = 1, KVELLIPSETEXT = 2 };
  // Alignments in the rectangle (0 and 1 both left).
  enum ALIGNTYPE : int16_t {
    KVALIGNDEFAULT = 0,
    KVALIGNLEFT = 1,
    KVALIGNCENTER = 2,
    KVALIGNRIGHT = 3,
    KVALIGNFULL = 4,
  };
  enum FONTTYPE : int32_t { KVTRUETYPE = 0, KVSHXFONT = 1 };

  IKVDbText();
  IKVDbText(const IKVDbText&) = delete;
  IKVDbText& operator=(const IKVDbText&) = delete;

  KV_DBENTITY_DECLARE();
  virtual ~IKVDbText();

  // Copies face and bigFace when not null, keeps them as the faces of lines
  // without a font of their own; false, with nothing changed, for a name of
  // more than 254 UTF-16 units.
  bool SetFontFace(FONTTYPE kind, const char16_t* face, const char16_t* bigFace,
                   bool perLineFonts, long charset);
  // Height in millimetres, width in percent; their absolute values are kept.
  void SetFontInfo(double height, double width, bool bold, bool italic);
  // 1 for SHX shape and unifont files, 2 for big fonts, 0 otherwise.
  int GetShxFontType(const char16_t* path);
  // Keeps a deep copy; null is ignored.
  void SetTextContext(IKVTextContext* content);
  TEXTTYPE GetTextType();
  // Win32 text-alignment bits of the point mode (TA_*).
  void SetTextAlign(unsigned int bits);
  unsigned int GetTextAlign();
  void SetPointAlign();
  void SetAlignInfo(ALIGNTYPE align, double columnGap, double lineGap, double oblique,
                    double rotate);
  // Rectangle mode with the frame (0, 0) (w, 0) (w, -h) (0, -h) (0, 0).
  void SetRectAlignBound(double width, double height);
  // Ellipse mode: the whole ellipse as path and its bounding box as frame.
  void SetEllipseAlignInfo(double rx, double ry, double start, double sweep, bool clockwise);
  bool IsVariantText();
  // Advances the content and regenerates; the content's answer.
  bool FireNextText();
  // Regenerates the outlines with (x, y) as the insertion point.
  bool CoverTextToGeCurve(double x, double y);
  // Appends clones of the outlines (the caller's); true when out holds any.
  bool GetTextGeCurve(std::vector<IKVGeCurve*>& out);

  CKVDbText* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVDbText> impl_;
};
