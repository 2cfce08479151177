#pragma once
#include <cstdint>
#include <vector>

#include "display/IKVViewEvent.h"
#include "document/doc/IKVDocumentEvent.h"
#include "foundation/lists/KVRegionData.h"

class CKVTableRegionManager : public IKVViewEvent, public IKVDocumentEvent {
 public:
  static constexpr double kDefaultDivisionLength = 1000.0;

  CKVTableRegionManager() = default;
  ~CKVTableRegionManager() override;
  CKVTableRegionManager(const CKVTableRegionManager&) = delete;
  CKVTableRegionManager& operator=(const CKVTableRegionManager&) = delete;

  void SetRefDocument(IKVDocument* document);
  IKVDocument* GetRefDocument() const { return document_; }
  short GetRegionNumbers() const { return static_cast<short>(regions_.size()); }
  short GetActiveRegionNum() const { return active_; }
  bool GetRegionData(short n, KVRegionData& data) const;
  void Clear();

  // The regions a document file brought, held until the document's open
  // succeeds as a whole.
  void CommitRead();
  void DiscardRead();

  void BeforeBackGroundRefresh(IKVDisplay*) override {}
  void BeforeDataRefresh(IKVDisplay*) override {}
  void BeforeSelectionRefresh(IKVDisplay*) override {}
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
  struct Block {
    int16_t direction = 0;
    double length = kDefaultDivisionLength;
    int16_t active = 0;
    std::vector<KVRegionData> regions;
  };
  static bool ReadBlock(IKVStream* stream, Block& block);

  IKVDocument* document_ = nullptr;
  int16_t direction_ = 0;
  double length_ = kDefaultDivisionLength;
  int16_t active_ = 0;
  std::vector<KVRegionData> regions_;
  bool hasPending_ = false;
  Block pending_;
};
