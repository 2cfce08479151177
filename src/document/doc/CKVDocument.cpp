/*
 * Ties together a document's database, view, selection, regions and undo history, and reads and
 * writes its file. A file holds the version, four doubles of visible area, two of depth, the
 * database and a closing byte, with listeners called around these parts. Opening builds a second
 * database and swaps it in through UseDatabase, which keeps the selection pointed at the current
 * one. Change events first update the stored change level, then go to the document's listeners and
 * then to the manager's. The constructor must be followed by Attach.
 */
#include "document/doc/CKVDocument.h"

#include "database/entity/IKVDbEntity.h"
#include "database/layers/IKVLayer.h"
#include "database/layers/IKVLayerTable.h"
#include "database/store/CKVDatabase.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVSystemTable.h"
#include "display/IKVDisplay.h"
#include "display/IKVDisplayTransform.h"
#include "document/app/CKVApplication.h"
#include "document/doc/CKVDocManager.h"
#include "document/doc/IKVDocumentEvent.h"
#include "document/region/CKVTableRegionManager.h"
#include "document/region/IKVTableRegionManager.h"
#include "document/selection/CKVSelection.h"
#include "document/selection/IKVSelection.h"
#include "document/undo/IKVUndoRedoStack.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/stream/IKVStream.h"
#include "foundation/stream/CKVStream.h"
#include "foundation/stream/KVStreamIO.h"
#include "platform/files/KVAtomicFile.h"
#include "platform/text/KVCodePage.h"

namespace {

// The depth of a display transform that a document without a view saves.
constexpr double kDefaultNear = -3000.0;
constexpr double kDefaultFar = 3000.0;

// Marks the document as reading a file for the life of the scope.
class OpeningScope {
 public:
  // Resets the flag on each way out of ReadFile, including its many early returns.
  explicit OpeningScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~OpeningScope() { flag_ = false; }
  OpeningScope(const OpeningScope&) = delete;
  OpeningScope& operator=(const OpeningScope&) = delete;

 private:
  bool& flag_;
};

// Every table region manager among the listeners (the document's own and any
// a host attached) holds the regions it read until the open succeeds.
template <class Call>
void ForEachRegionManager(const KV::doc::ListenerList<IKVDocumentEvent>& listeners, Call call) {
  listeners.ForEach([&](IKVDocumentEvent* listener) {
    if (auto* regions = dynamic_cast<CKVTableRegionManager*>(listener)) call(regions);
  });
}

}  // namespace

CKVDocument::CKVDocument(IKVDocument* facade, bool openGL) : openGL_(openGL), facade_(facade) {
  // No view exists yet, so UseDatabase finds no selection to update; that is why the selection
  // gets the database separately once the factory has made the view.
  UseDatabase(MakeDatabase());
  if (const KV::doc::ViewFactory factory = KV::doc::GetViewFactory()) {
    view_ = factory(openGL, facade);
    if (IKVSelection* selection = GetSelection()) {
      selection->GetImpl()->SetRefDatabase(database_.get());
    }
  }
  regions_ = std::make_unique<IKVTableRegionManager>();
  undo_ = std::make_unique<IKVUndoRedoStack>();
}

void CKVDocument::Attach() { regions_->SetRefDocument(facade_); }

// The region manager goes first: it leaves the view and the document's
// listeners while both still exist.
CKVDocument::~CKVDocument() {
  regions_->Clear();
  regions_.reset();
  database_.reset();
  view_.reset();
  undo_.reset();
  facade_ = nullptr;
  manager_ = nullptr;
}

std::unique_ptr<IKVDatabase> CKVDocument::MakeDatabase() const {
  auto database = std::make_unique<IKVDatabase>();
  database->SetRefDocument(facade_);
  auto* impl = static_cast<CKVDatabase*>(database->GetInnerObject());
  // The lookup runs when the database asks, not now: during construction manager_ is still null
  // and is set only afterwards by the document manager. The lambda captures this, so the database
  // must not outlive the document.
  impl->SetExtendObjectManagerLookup([this] { return FindPluginManager(); });
  if (database_) {
    const auto* current = static_cast<CKVDatabase*>(database_->GetInnerObject());
    // A plug-in manager set explicitly on the current database is carried over, so opening a file
    // does not lose it. In the constructor database_ is still null and there is nothing to carry.
    if (IKVExtendObjectDllManager* stored = current->GetStoredExtendObjectManager()) {
      database->SetRefExtendObjectManager(stored);
    }
  }
  return database;
}

void CKVDocument::UseDatabase(std::unique_ptr<IKVDatabase> database) {
  // This assignment destroys whatever database_ still holds. ReadFile moves the old database out
  // first, so the selection never points at a destroyed one during a swap.
  database_ = std::move(database);
  if (IKVSelection* selection = GetSelection()) {
    selection->GetImpl()->SetRefDatabase(database_.get());
  }
}

IKVCmdManager* CKVDocument::FindCmdManager() const {
  const CKVApplication* app = manager_ != nullptr ? manager_->GetApplication() : nullptr;
  return app != nullptr ? app->GetCmdManager() : nullptr;
}

IKVExtendObjectDllManager* CKVDocument::FindPluginManager() const {
  const CKVApplication* app = manager_ != nullptr ? manager_->GetApplication() : nullptr;
  return app != nullptr ? app->GetExtendObjectDllManager() : nullptr;
}

IKVArrange* CKVDocument::FindDatabaseArrange() const {
  return static_cast<CKVDatabase*>(database_->GetInnerObject())->FindArrange();
}

void CKVDocument::PutCurrentLayer(IKVLayer* layer) {
  if (layer == nullptr) return;
  // The layer is chosen by its code, not by its pointer.
  database_->GetLayerTable()->PutCurrentLayer(layer->GetLayerCode());
}

IKVLayer* CKVDocument::GetCurrentLayer() const {
  return database_->GetLayerTable()->GetCurrentLayer();
}

void CKVDocument::NewDocument() {
  if (IKVSelection* selection = GetSelection()) selection->Clear();
  regions_->Clear();
  // Entities on ordinary layers or on none leave the drawing; the shape
  // table keeps them until the document ends.
  IKVSystemTable* drawing = database_->GetSystemTable();
  // Runs from the end because a removal shifts the later entries down. Counting up over entries A,
  // B, C, removing A at 0 would move B to 0 and the next step would skip it.
  for (long i = drawing->GetCount() - 1; i >= 0; --i) {
    IKVDbEntity* entity = drawing->GetEntity(i);
    IKVLayer* layer = entity != nullptr ? entity->GetLayer() : nullptr;
    if (layer == nullptr || layer->GetLayerType() == IKVLayer::KVLAYERNORMAL) {
      drawing->Remove(drawing->GetID(i));
    }
  }
  // The history is reset after the removals, so no earlier step can be undone into the emptied
  // drawing.
  undo_->Reset();
  if (IKVAttribute* attribute =
          static_cast<CKVDatabase*>(database_->GetInnerObject())->FindAttribute()) {
    attribute->Clear();
  }
}

// Written beside the target and put in its place only when every byte
// arrived: a vetoed or failed save leaves the previous file untouched.
bool CKVDocument::SaveDocument(const char* path) {
  if (path == nullptr) return false;
  kvp::AtomicFile file(kvp::NarrowToUtf8(path));
  if (!file.Open()) return false;
  IKVStream stream;
  stream.GetImpl()->AttachHandle(file.Handle());
  double area[4] = {0, 0, 0, 0};
  double depth[2] = {kDefaultNear, kDefaultFar};
  // Without a view the area is saved as four zeros and the depth as -3000 to 3000.
  if (IKVDisplay* display = view_ ? view_->GetDisplay() : nullptr) {
    IKVDisplayTransform* transform = display->GetDisplayTransform();
    transform->GetVisibleBounds(area[0], area[1], area[2], area[3]);
    transform->GetDepth(depth[0], depth[1]);
  }
  // From here on the steps are chained through ok, so the first failure or veto stops further
  // writing. The order must match ReadFile exactly, as the values carry no tags.
  bool ok = KV::Put(&stream, stream.GetVersion()) && FireBeginWriteEvent(&stream, path);
  for (const double v : area) ok = ok && KV::Put(&stream, v);
  for (const double v : depth) ok = ok && KV::Put(&stream, v);
  // Whatever a listener writes in WriteEvent lies between the database and the closing byte, so
  // its ReadEvent must consume exactly the same bytes.
  ok = ok && database_->Write(&stream) && FireWriteEvent(&stream, path) &&
       KV::Put(&stream, kEndByte) && !stream.GetIsError();
  // The stream only borrowed the handle from file, so it lets go before the file is committed.
  stream.GetImpl()->AttachHandle(nullptr);
  return ok && file.Commit();
}

bool CKVDocument::OpenDocument(const char* path) {
  if (path == nullptr) return false;
  IKVStream stream;
  if (!stream.Open(path, "rb")) return false;
  const bool ok = ReadFile(&stream, path);
  stream.Close();
  return ok;
}

// The file is read into a staging database, which replaces the document's
// only when the whole file was read; until then the document, its undo
// history, its regions and its view stay as they were.
bool CKVDocument::ReadFile(IKVStream* stream, const char* path) {
  const OpeningScope opening(opening_);
  // Drops regions still held from an earlier read, so that CommitRead at the end takes over only
  // those of this file.
  ForEachRegionManager(listeners_, [](CKVTableRegionManager* r) { r->DiscardRead(); });
  int16_t version = 0;
  if (!KV::Get(stream, version)) return false;
  // The version goes to the stream before listeners and the database read from it, so they can
  // tell which format they are in.
  stream->GetImpl()->SetVersion(version);
  if (!FireBeginReadEvent(stream, path)) return false;
  double area[4] = {0, 0, 0, 0};
  double depth[2] = {kNearWithoutDepth, kFarWithoutDepth};
  for (double& v : area)
    if (!KV::Get(stream, v)) return false;
  // A version 1000 file goes from the area straight to the database and gets the depth -1 to 1. A
  // version 1002 file has two more doubles here, and skipping them would make the database read
  // start 16 bytes too early.
  if (version > kVersionWithoutDepth) {
    for (double& v : depth)
      if (!KV::Get(stream, v)) return false;
  }
  std::unique_ptr<IKVDatabase> staging = MakeDatabase();
  if (!staging->Read(stream) || stream->GetIsError()) return false;
  // The old database is kept until the function returns, both to restore it if a later step fails
  // and so that it still exists while the selection and the history are cleared below.
  std::unique_ptr<IKVDatabase> previous = std::move(database_);
  UseDatabase(std::move(staging));
  uint8_t end = 0;
  // Listeners read their part with the new database already in place, so they can look up its
  // contents. A file that ends before the closing byte fails here and is rolled back.
  if (!FireReadEvent(stream, path) || !KV::Get(stream, end)) {
    // The rejected database is held until this block ends, so the selection is pointed back at the
    // old one before the rejected one is destroyed.
    std::unique_ptr<IKVDatabase> failed = std::move(database_);
    UseDatabase(std::move(previous));
    ForEachRegionManager(listeners_, [](CKVTableRegionManager* r) { r->DiscardRead(); });
    return false;
  }
  if (IKVSelection* selection = GetSelection()) selection->Clear();
  if (IKVDisplay* display = view_ ? view_->GetDisplay() : nullptr) {
    IKVDisplayTransform* transform = display->GetDisplayTransform();
    transform->SetVisibleBounds(area[0], area[1], area[2], area[3]);
    transform->SetDepth(depth[0], depth[1]);
  }
  undo_->Reset();
  // Regions are committed last, when no step that could reject the file remains.
  ForEachRegionManager(listeners_, [](CKVTableRegionManager* r) { r->CommitRead(); });
  return true;
}

void CKVDocument::PutMapChangeType(IKVDocument::DocEventType type) {
  if (type == IKVDocument::KVDOCNOLEVEL1 || type == IKVDocument::KVDOCNOLEVEL2) return;
  // The lowest type since the last reset is kept: a higher one arriving later changes nothing,
  // while KVDOCRESET is stored whatever the level was.
  if (type == IKVDocument::KVDOCRESET || type < level_) level_ = type;
}

bool CKVDocument::FireBeginReadEvent(IKVStream* stream, const char* path) {
  // The four file events go to this document's listeners only, not to the manager's, and a false
  // answer makes the open or save fail.
  return listeners_.AllOf(
      [&](IKVDocumentEvent* e) { return e->BeginReadEvent(facade_, stream, path); });
}

bool CKVDocument::FireBeginWriteEvent(IKVStream* stream, const char* path) {
  return listeners_.AllOf(
      [&](IKVDocumentEvent* e) { return e->BeginWriteEvent(facade_, stream, path); });
}

bool CKVDocument::FireReadEvent(IKVStream* stream, const char* path) {
  return listeners_.AllOf([&](IKVDocumentEvent* e) { return e->ReadEvent(facade_, stream, path); });
}

bool CKVDocument::FireWriteEvent(IKVStream* stream, const char* path) {
  return listeners_.AllOf(
      [&](IKVDocumentEvent* e) { return e->WriteEvent(facade_, stream, path); });
}

void CKVDocument::FireLayerEvent(IKVLayer** layers, long n, IKVDocument::DocEventType type) {
  // The level is updated first, so a listener that asks for it during the call already sees this
  // change counted.
  PutMapChangeType(type);
  const auto call = [&](IKVDocumentEvent* e) { e->LayerEvent(facade_, layers, n, type); };
  listeners_.ForEach(call);
  // A document made without a manager notifies its own listeners only.
  if (manager_ != nullptr) manager_->Listeners().ForEach(call);
}

void CKVDocument::FireElementEvent(long* ids, long n, IKVDocument::DocEventType type, long extra) {
  PutMapChangeType(type);
  const auto call = [&](IKVDocumentEvent* e) { e->ElementEvent(facade_, ids, n, type, extra); };
  listeners_.ForEach(call);
  if (manager_ != nullptr) manager_->Listeners().ForEach(call);
}

void CKVDocument::FireMapChanged(IKVDocument::DocEventType type, long extra) {
  PutMapChangeType(type);
  const auto call = [&](IKVDocumentEvent* e) { e->MapChanged(facade_, type, extra); };
  listeners_.ForEach(call);
  if (manager_ != nullptr) manager_->Listeners().ForEach(call);
}
