#pragma once
// The operations both table-region facades forward to their one
// implementation, written once. In the class body:
//   KV_REGION_MANAGER_DECLARE(IKVTableRegionMgr)
// and in the source file:
//   KV_REGION_MANAGER_DEFINE(IKVTableRegionMgr)
#include <memory>

class CKVTableRegionManager;
class IKVDocument;
class IKVSortEntityPath;
class IKVSymbol;
struct KVRegionData;

#define KV_REGION_MANAGER_DECLARE(Facade)                                          \
 public:                                                                           \
  Facade();                                                                        \
  virtual ~Facade();                                                               \
  Facade(const Facade&) = delete;                                                  \
  Facade& operator=(const Facade&) = delete;                                       \
  /* Listens to the document and to its view (once; a new document replaces */    \
  /* the previous one). */                                                         \
  void SetRefDocument(IKVDocument* document);                                      \
  /* Direction 0: regions follow each other along x; any other: along y. */        \
  void SetDivisionDir(short dir, double length);                                   \
  void SetOriginOffset(double offset);                                             \
  double GetOriginOffset();                                                        \
  /* 0 divided; 1 no document or no entity on an ordinary layer; 2 an entity */    \
  /* longer than the division length minus the origin offset. */                  \
  int DivisionRegion();                                                            \
  /* Orders every region's entities and numbers them; null: the default sorter. */ \
  void AutoSort(IKVSortEntityPath* sorter);                                        \
  short GetRegionNumbers();                                                        \
  short GetActiveRegionNum();                                                      \
  /* False for a bad index; else data gets region n (its id list replaced). */     \
  bool GetRegionData(short n, KVRegionData& data);                                 \
  /* Nothing for a bad index. */                                                   \
  void SetRegionData(short n, KVRegionData& data);                                 \
  /* Deletes every region; region 0 becomes active. */                             \
  void Clear();                                                                    \
  /* Region n takes the working position of the active region; false for a */      \
  /* bad target. */                                                                \
  bool MoveToRegion(short n);                                                      \
  bool MoveToNextRegion();                                                         \
  bool MoveToAheadRegion();                                                        \
  /* Owned by the manager. */                                                      \
  IKVSymbol* GetCurrentDedSymbol();                                                \
  void Release();                                                                  \
  CKVTableRegionManager* GetImpl() { return impl_.get(); }                         \
                                                                                   \
 private:                                                                          \
  std::unique_ptr<CKVTableRegionManager> impl_;                                    \
                                                                                   \
 public:

#define KV_REGION_MANAGER_DEFINE(Facade)                                                        \
  Facade::Facade() : impl_(std::make_unique<CKVTableRegionManager>()) {}                        \
  Facade::~Facade() = default;                                                                  \
  void Facade::SetRefDocument(IKVDocument* document) { impl_->SetRefDocument(document); }       \
  void Facade::SetDivisionDir(short dir, double length) { impl_->SetDivisionDir(dir, length); } \
  void Facade::SetOriginOffset(double offset) { impl_->SetOriginOffset(offset); }               \
  double Facade::GetOriginOffset() { return impl_->GetOriginOffset(); }                         \
  int Facade::DivisionRegion() { return impl_->DivisionRegion(); }                              \
  void Facade::AutoSort(IKVSortEntityPath* sorter) { impl_->AutoSort(sorter); }                 \
  short Facade::GetRegionNumbers() { return impl_->GetRegionNumbers(); }                        \
  short Facade::GetActiveRegionNum() { return impl_->GetActiveRegionNum(); }                    \
  bool Facade::GetRegionData(short n, KVRegionData& data) { return impl_->GetRegionData(n, data); } \
  void Facade::SetRegionData(short n, KVRegionData& data) { impl_->SetRegionData(n, data); }    \
  void Facade::Clear() { impl_->Clear(); }                                                      \
  bool Facade::MoveToRegion(short n) { return impl_->MoveToRegion(n); }                         \
  bool Facade::MoveToNextRegion() { return impl_->MoveToNextRegion(); }                         \
  bool Facade::MoveToAheadRegion() { return impl_->MoveToAheadRegion(); }                       \
  IKVSymbol* Facade::GetCurrentDedSymbol() { return impl_->GetCurrentDedSymbol(); }             \
  void Facade::Release() { delete this; }
