/*
 * Keeps the settings and state from which a flat machine table, its tool marker and its worked
 * track are drawn. The symbols and the track bitmap belong to the machine, and their getters lend
 * pointers that end with it. SetMachineBound sizes the bitmap, so it comes before any track that
 * is to be kept there. A track is then fed piece by piece through DrawHasWorkedTrackTo, with
 * StartDrawHasWorkedTrack between separate runs.
 */
#pragma once
#include <memory>

#include "foundation/values/KVGeValueTypes.h"

class IKVDisplay;
class IKVGeCurve;
class IKVSymbol;
class IKVMemoryBMP;
class IKV3DBound;

class CKVShow2DMachine {
 public:
  static constexpr float kAxisLineWidth = 2.0f;
  static constexpr unsigned long kGridColour = 0xC9C9C9;
  static constexpr unsigned long kToolColour = 0x0000FF;
  static constexpr float kToolPointSize = 2.0f;
  static constexpr unsigned long kBackgroundColour = 0xFFFFFF;
  static constexpr double kTextFontHeight = 15.0;
  // Labels stand at least this many pixels apart.
  static constexpr double kLabelSpacingPixels = 40.0;
  static constexpr int kLabelFlags = 6;
  // Map units between the vertices of a densified worked curve on the window.
  static constexpr double kTrackCurveTolerance = 0.6;
  // Bitmap sides: raised to the minimum, then halved once above the maximum.
  static constexpr long kTrackBitmapMinSide = 1000;
  // One halving may not be enough: 4000 becomes 2000, but 8000 becomes 4000 and stays above this.
  static constexpr long kTrackBitmapMaxSide = 3000;

  CKVShow2DMachine();
  ~CKVShow2DMachine();
  CKVShow2DMachine(const CKVShow2DMachine&) = delete;
  CKVShow2DMachine& operator=(const CKVShow2DMachine&) = delete;

  void ShowMachineBase(IKVDisplay* display);
  void ShowMachineTool(IKVDisplay* display);
  // Returns true when the position changed, and false for a null position or an unmoved tool.
  bool SetMachineToolPos(IKVDisplay* display, const double* position, const double* offset,
                         short count);
  void ShowHasWorkedTrack();
  // Breaks the chain so the next point starts a new run with no joining line; unlike
  // ClearHasWorkedTrack it leaves the bitmap as it is.
  void StartDrawHasWorkedTrack() { hasPrevious_ = false; }
  void DrawHasWorkedTrackTo(const double* point, const double* offset, unsigned long colour,
                            bool immediate);
  void DrawHasWorkedTrackTo(IKVGeCurve* curve, const double* offset, unsigned long colour,
                            bool immediate);
  void ClearHasWorkedTrack();
  void GetMachineBound(long& xmin, long& xmax, long& ymin, long& ymax, long& zmin,
                       long& zmax) const;
  void SetMachineBound(long xmin, long xmax, long ymin, long ymax, long zmin, long zmax);
  IKV3DBound* Get3DBound() const;

  unsigned long GetBackGroundColor() const { return background_; }
  void PutBackGroundColor(unsigned long colour) { background_ = colour; }
  long GetGridHeight() const { return gridHeight_; }
  // DrawGrid divides by the grid sides, so zero and negative values are ignored and the old one
  // stays.
  void PutGridHeight(long height) {
    if (height > 0) gridHeight_ = height;
  }
  long GetGridWidth() const { return gridWidth_; }
  void PutGridWidth(long width) {
    if (width > 0) gridWidth_ = width;
  }
  bool GetIsDraw() const { return draw_; }
  void PutIsDraw(bool draw) { draw_ = draw; }
  bool GetIsDrawGrid() const { return drawGrid_; }
  void PutIsDrawGrid(bool draw) { drawGrid_ = draw; }
  bool GetIsDrawText() const { return drawText_; }
  void PutIsDrawText(bool draw) { drawText_ = draw; }
  double GetTextFontHeight() const { return textHeight_; }
  void PutTextFontHeight(double height) { textHeight_ = height; }
  IKVSymbol* GetAxisSymbol() const { return axisSymbol_.get(); }
  IKVSymbol* GetGridSymbol() const { return gridSymbol_.get(); }
  unsigned long GetTextColor() const { return textColour_; }
  void PutTextColor(unsigned long colour) { textColour_ = colour; }
  IKVMemoryBMP* GetMemoryBMP() const { return track_.get(); }
  KVGe6DPoint GetToolPosition() const { return tool_; }

 private:
  void DrawGrid(IKVDisplay* display);
  void DrawLabels(IKVDisplay* display);
  // The window draws the worked track at once with the GDI display, or when
  // asked to and a display is known.
  bool DrawsOnWindow(bool immediate) const;
  bool DrawsIntoBitmap() const;
  // Takes map points, despite the parameter's name, and converts them itself. It reads display_
  // unchecked, so callers ask DrawsOnWindow first.
  void DrawOnWindow(const KVGePoint* pixels, size_t count, unsigned long colour);

  // These defaults serve the outline, grid and labels at once, but the constructor makes no bitmap
  // for them.
  long xmin_ = 0, xmax_ = 1000;
  long ymin_ = 0, ymax_ = 600;
  long zmin_ = -100, zmax_ = 100;
  long gridWidth_ = 50;
  long gridHeight_ = 50;
  bool draw_ = true;
  bool drawGrid_ = true;
  bool drawText_ = true;
  std::unique_ptr<IKVSymbol> axisSymbol_;
  std::unique_ptr<IKVSymbol> gridSymbol_;
  std::unique_ptr<IKVSymbol> toolSymbol_;
  // Stored for callers to read; the drawing in this class does not use it.
  unsigned long background_ = kBackgroundColour;
  unsigned long textColour_ = 0;
  double textHeight_ = kTextFontHeight;
  KVGe6DPoint tool_;
  bool hasPrevious_ = false;
  // Holds the offset end of the last piece, and means something just while hasPrevious_ is true.
  KVGePoint previous_;
  std::unique_ptr<IKVMemoryBMP> track_;
  // Borrowed and not released here, so it must outlive the track calls that use it.
  IKVDisplay* display_ = nullptr;
};
