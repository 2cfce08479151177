#pragma once
// Classification of result pieces against the input contours that cover
// them, and the selections that keep the pieces of one Boolean operation.
#include <cstdint>
#include <vector>

#include "polygon/KVOverlayRecords.h"

class CKVOverlayEngine;

namespace KV {

struct KVOverlaySelectionRecord {
  int32_t contour = 0;
  double area = 0;
  int32_t parent = -1;
};
using KVOverlaySelectionList = std::vector<KVOverlaySelectionRecord>;

// Adds a label unless its absolute value is there already.
void AddLabelOnce(std::vector<int32_t>& labels, int32_t label);
void NormaliseLabelList(std::vector<int32_t>& labels);
bool InSubject(const CKVOverlayContour& c);
bool InClip(const CKVOverlayContour& c);

// Cells of the candidate search: per cell the contour numbers (R first, then G).
std::vector<std::vector<int32_t>> CandidateCells(const CKVOverlayGroup& r, const CKVOverlayGroup& g);

void ClassifyOp1x(const CKVOverlayEngine& engine, CKVOverlayGroup& r, const CKVOverlayGroup& g, int which,
                  bool literal = false);
void ClassifyLines(CKVOverlayGroup& r, const CKVOverlayGroup& g, int which);
void ClassifyOp2xClip(CKVOverlayGroup& r, const CKVOverlayGroup& g, int which);
void ClassifyOp3x(CKVOverlayGroup& r, CKVOverlayGroup& g, int which);
void ClassifyOp4x(CKVOverlayGroup& r, const CKVOverlayGroup& g, int which);
void ClassifyOp5x(CKVOverlayGroup& r, CKVOverlayGroup& g, int which);
void ClassifyOp6x(const CKVOverlayEngine& engine, CKVOverlayGroup& r, const CKVOverlayGroup& g, int which);
void ClassifyOp8x(const CKVOverlayEngine& engine, CKVOverlayGroup& r, const CKVOverlayGroup& g, int which);

void SelectOp1x(int op, CKVOverlayGroup& r, KVOverlaySelectionList& list, bool literal = false);
void SelectOp2x(int op, CKVOverlayGroup& r);
void SelectOp3x(int op, CKVOverlayGroup& r, KVOverlaySelectionList& list);
void SelectOp4x(int op, CKVOverlayGroup& r);
void SelectOp5x(int op, CKVOverlayGroup& r, KVOverlaySelectionList& list);
void SelectOp6x(int op, CKVOverlayGroup& r);
void SelectOp7x(int op, CKVOverlayGroup& r);
void SelectOp8x(int op, CKVOverlayGroup& r);

// The parent links of the selection list: sorted by area, each piece's parent
// is the first larger piece whose box holds its box and that strictly holds
// its inner point.
void FillSelectionList(const CKVOverlayGroup& r, KVOverlaySelectionList& list, bool literal = false);

}  // namespace KV
