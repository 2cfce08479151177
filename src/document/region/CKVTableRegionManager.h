#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "database/base/KVDbBase.h"
#include "display/IKVViewEvent.h"
#include "document/doc/IKVDocumentEvent.h"
#include "foundation/lists/KVRegionData.h"
#include "platform/KVWinTypes.h"

class IKVBound;
class IKVDbEntity;
class IKVGePolyline;
class IKVSortEntityPath;
class IKVSymbol;

class CKVTableRegionManager : public IKVViewEvent, public IKVDocumentEvent {
 public:
  static constexpr double kDefaultDivisionLength = 1000.0;
  // Results of DivisionRegion.
  static constexpr int kDivided = 0;
  static constexpr int kNothingToDivide = 1;
  static constexpr int kEntityTooLong = 2;
  // The current-region symbol handed to the host.
  static constexpr COLORREF kCurrentRegionColour = 0x0000FFFF;
  static constexpr int32_t kCurrentRegionPointType = 4;
  static constexpr float kCurrentRegionPointSize = 3.0f;
  // Frames of even and odd regions, and the depth of the backgrounds.
  static constexpr COLORREF kEvenFrameColour = 0x001414FF;
  static constexpr COLORREF kOddFrameColour = 0x00FF1414;
  static constexpr double kBackgroundDepth = -0.1;
  // AutoSort hands out order ids in blocks of this many.
  static constexpr long kOrderBlock = 100;

  CKVTableRegionManager();
  ~CKVTableRegionManager() override;
  CKVTableRegionManager(const CKVTableRegionManager&) = delete;
  CKVTableRegionManager& operator=(const CKVTableRegionManager&) = delete;

  void SetRefDocument(IKVDocument* document);
  IKVDocument* GetRefDocument() const { return document_; }
  void SetDivisionDir(short direction, double length);
  void SetOriginOffset(double offset) { origin_ = offset; }
  double GetOriginOffset() const { return origin_; }
  int DivisionRegion();
  void AutoSort(IKVSortEntityPath* sorter);
  short GetRegionNumbers() const { return static_cast<short>(regions_.size()); }
  short GetActiveRegionNum() const { return active_; }
  bool GetRegionData(short n, KVRegionData& data) const;
  void SetRegionData(short n, const KVRegionData& data);
  void Clear();
  bool MoveToRegion(short n);
  bool MoveToNextRegion();
  bool MoveToAheadRegion();
  long FindRegion(long id) const;
  IKVSymbol* GetCurrentDedSymbol() const { return currentSymbol_.get(); }
  // The background colour of region n, from the settings read at the last
  // division or read.
  COLORREF GetFillColor(short n) const;

  // The regions a document file brought, held until the document's open
  // succeeds as a whole.
  void CommitRead();
  void DiscardRead();

  void BeforeBackGroundRefresh(IKVDisplay* display) override;
  void BeforeDataRefresh(IKVDisplay* display) override;
  void BeforeSelectionRefresh(IKVDisplay* display) override;
  void AfterRefresh(IKVDisplay*) override {}

  bool BeginReadEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool BeginWriteEvent(IKVDocument*, IKVStream*, const char*) override { return true; }
  bool ReadEvent(IKVDocument* document, IKVStream* stream, const char* path) override;
  bool WriteEvent(IKVDocument* document, IKVStream* stream, const char* path) override;
  void LayerEvent(IKVDocument*, IKVLayer**, long, IKVDocument::DocEventType) override {}
  void ElementEvent(IKVDocument* document, long* ids, long n, IKVDocument::DocEventType type,
                    long extra) override;
  void MapChanged(IKVDocument*, IKVDocument::DocEventType, long) override {}

 private:
  // An entity of the drawing while the regions are divided.
  struct Candidate {
    IKVDbEntity* entity = nullptr;
    long id = 0;
    std::vector<std::pair<long, IKVDbEntity*>> nested;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    int16_t flag = 0;
    // Its closed curve densified, made when first needed.
    KV::db::Owned<IKVGePolyline> contour;
    bool contourMade = false;
  };
  struct Block {
    int16_t direction = 0;
    double length = kDefaultDivisionLength;
    int16_t active = 0;
    std::vector<KVRegionData> regions;
  };
  static bool ReadBlock(IKVStream* stream, Block& block);

  void Register();
  void Unregister();
  // Division along x for direction 0, along y for every other direction.
  bool AlongX() const { return direction_ == 0; }
  double MinAlong(const KVRegionData& r) const { return AlongX() ? r.minX : r.minY; }
  double MaxAlong(const KVRegionData& r) const { return AlongX() ? r.maxX : r.maxY; }
  double MinAlong(const Candidate& c) const { return AlongX() ? c.minX : c.minY; }
  double MaxAlong(const Candidate& c) const { return AlongX() ? c.maxX : c.maxY; }
  bool CollectCandidates(std::vector<Candidate>& candidates) const;
  void NestInnerEntities(std::vector<Candidate>& candidates) const;
  void OffsetData(double offset);
  void OffsetRegions(double offset);
  void BuildRegionColors(size_t n);
  // The region's box widened across the division axis over the machine table.
  KV::db::Owned<IKVBound> RegionRectangle(const KVRegionData& region) const;
  IKVDisplay* DisplayFor(IKVDisplay* given) const;
  bool HasDrawing() const { return document_ != nullptr && !regions_.empty(); }

  // Listened to, with its view, while set.
  IKVDocument* document_ = nullptr;
  int16_t direction_ = 0;
  double length_ = kDefaultDivisionLength;
  double origin_ = 0.0;
  int16_t active_ = 0;
  std::vector<KVRegionData> regions_;
  std::vector<COLORREF> fills_;
  COLORREF background1_ = 0;
  COLORREF background2_ = 0;
  COLORREF line1_ = 0;
  COLORREF line2_ = 0;
  std::unique_ptr<IKVSymbol> currentSymbol_;
  bool hasPending_ = false;
  Block pending_;
};
