#pragma once
// The text entity: content, font, layout and the outlines regenerated from
// them, with the transform records of the edits since placement.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/entity/CKVDbEntityCore.h"
#include "textbarcode/KVTransformRecord.h"
#include "textbarcode/text/CKVTextLayout.h"

class CKVTextContext;
class IKVPropertyEdit;
class IKVDbText;
class IKVGeBezier;
class IKVGePolyline;

class CKVDbText : public KV::db::CKVDbEntityCore {
 public:
  // Face fields hold this many UTF-16 units before their terminator.
  static constexpr size_t kMaxFaceLength = 254;

  explicit CKVDbText(IKVDbText* facade = nullptr);
  ~CKVDbText();

  void CopyFrom(const CKVDbText& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);
  void Draw(IKVDisplay* display, IKVSymbol* symbol, double dx, double dy, short mode);
  void Move(double dx, double dy);
  void Rotate(const KVGePoint& base, double angle);
  void Scale(const KVGePoint& base, double sx, double sy);
  void Mirror(const KVGePoint& p1, const KVGePoint& p2);
  IKVBound* GetBound() const;
  IKVBound* GetArrayBound() const { return GrowByArrangement(GetBound()); }
  IKVBound* GetExtendBound() const { return GetBound(); }
  IKV3DBound* Get3DBound() const { return FlatBound3D(GetBound()); }
  bool IsOn(const KVGePoint& pt, double tol) const;
  bool IsIntersectBound(IKVBound* box) const;
  bool IsOn3D(double (&matrix)[16], double zmin, double zmax, const KVGePoint& pt,
              double tol) const;
  bool IsIntersectBound3D(double (&matrix)[16], double zmin, double zmax, IKVBound* box) const;

  bool SetFontFace(int32_t kind, const char16_t* face, const char16_t* bigFace,
                   bool perLineFonts, long charset);
  void SetFontInfo(double height, double width, bool bold, bool italic);
  void SetTextContext(const CKVTextContext* content);
  int32_t GetTextType() const { return mode_; }
  void SetTextAlign(unsigned int bits) { pointAlign_ = bits; }
  unsigned int GetTextAlign() const { return pointAlign_; }
  void SetPointAlign() { mode_ = 0; }
  void SetAlignInfo(int16_t align, double columnGap, double lineGap, double oblique,
                    double rotate);
  void SetRectAlignBound(double width, double height);
  void SetEllipseAlignInfo(double rx, double ry, double start, double sweep, bool clockwise);
  bool IsVariantText() const;
  bool FireNextText();
  bool CoverTextToGeCurve(double x, double y);
  bool GetTextGeCurve(std::vector<IKVGeCurve*>& out) const;

  const std::u16string& GetFace() const { return face_; }
  const std::u16string& GetBigFace() const { return bigFace_; }
  int32_t GetFontKind() const { return fontKind_; }
  double GetHeight() const { return height_; }
  double GetWidth() const { return width_; }
  KVGePoint GetInsertPoint() const { return insert_; }
  const CKVTextContext* GetTextContext() const { return content_.get(); }
  CKVTextContext* GetTextContext() { return content_.get(); }
  const std::vector<KV::tb::KVTransformRecord>& GetTransformRecords() const { return records_; }
  IKVDbText* GetFacade() const { return facade_; }
  IKVPropertyEdit* GetPropertyEdit() { return propertyEdit_.get(); }

  // The fields the property sheet shows and sets one by one; it lays the
  // text out again itself.
  int32_t GetCharset() const { return charset_; }
  bool GetPerLineFonts() const { return perLineFonts_; }
  bool GetBold() const { return bold_; }
  bool GetItalic() const { return italic_; }
  double GetLineGap() const { return lineGap_; }
  double GetColumnGap() const { return columnGap_; }
  double GetOblique() const { return oblique_; }
  int16_t GetAlignment() const { return alignment_; }
  double GetRotate() const { return rotate_; }
  double GetRectWidth() const { return rectWidth_; }
  double GetRectHeight() const { return rectHeight_; }
  double GetArcStart() const { return arcStart_; }
  double GetArcSweep() const { return arcSweep_; }
  bool GetClockwise() const { return clockwise_; }
  double GetRadiusX() const { return radiusX_; }
  double GetRadiusY() const { return radiusY_; }
  void SetLayoutMode(int32_t mode) { mode_ = mode; }
  void SetRectSize(double width, double height) {
    rectWidth_ = width;
    rectHeight_ = height;
  }
  void SetArc(double rx, double ry, double start, double sweep, bool clockwise) {
    radiusX_ = rx;
    radiusY_ = ry;
    arcStart_ = start;
    arcSweep_ = sweep;
    clockwise_ = clockwise;
  }

  // The face name of a font file in the installed fonts (the first whose
  // file name holds name, ignoring case), cut before its "(": empty when
  // none does; name itself when no fonts are known.
  static std::u16string GetFontDisplayName(const std::u16string& name);

 private:
  struct Stored;

  void Apply(const KV::tb::KVTransformRecord& record);
  // Width and height of the frame: its first to its second and its second
  // to its third point.
  bool FrameSize(double& width, double& height) const;
  // The frame in the rectangle mode, the ellipse path in the other modes.
  IKVGeCurve* DrawnFrame() const;

  IKVDbText* facade_ = nullptr;
  std::unique_ptr<IKVPropertyEdit> propertyEdit_;
  int32_t mode_ = 1;
  std::u16string face_ = u"Arial";
  std::u16string bigFace_;
  int32_t fontKind_ = 0;
  int32_t charset_ = 1;
  double height_ = 10.0;
  double width_ = 100.0;
  bool bold_ = false;
  bool italic_ = false;
  uint32_t pointAlign_ = 24;
  double lineGap_ = 0.0;
  double columnGap_ = 0.0;
  double oblique_ = 0.0;
  int16_t alignment_ = 1;
  double rotate_ = 0.0;
  double rectWidth_ = 100.0;
  double rectHeight_ = 100.0;
  double arcStart_ = 0.0;
  double arcSweep_ = 0.0;
  bool clockwise_ = false;
  double radiusX_ = 0.0;
  double radiusY_ = 0.0;
  KV::db::Owned<IKVGeBezier> ellipse_;
  std::unique_ptr<CKVTextContext> content_;
  KVGePoint insert_;
  KV::db::Owned<IKVGePolyline> frame_;
  bool perLineFonts_ = false;
  int32_t attachment_ = 0;
  std::u16string savedFace_;
  std::u16string savedBigFace_;
  std::vector<KV::tb::KVTransformRecord> records_;
  std::vector<KV::tb::KVGlyphRecord> glyphs_;
};
