// The view of a document, made through the factory the document layer asks
// for: the view lives above the document and points back to it.
#include <memory>

#include "display/view/CKVView.h"
#include "display/view/IKVShowMachine.h"
#include "display/view/IKVView.h"
#include "document/doc/KVDocumentView.h"

namespace {

class CKVDocumentView : public KV::doc::DocumentView {
 public:
  CKVDocumentView(bool openGL, IKVDocument* document) : view_(std::make_unique<IKVView>(openGL)) {
    view_->GetImpl()->SetDocument(document);
  }
  IKVView* GetView() override { return view_.get(); }
  IKVSelection* GetSelection() override { return view_->GetSelection(); }
  IKVDisplay* GetDisplay() override { return view_->GetDisplay(); }
  void AddViewEvent(IKVViewEvent* listener) override { view_->AddEvent(listener); }
  bool RemoveViewEvent(IKVViewEvent* listener) override { return view_->RemoveEvent(listener); }
  bool GetMachineBound(long (&bound)[6]) override {
    IKVShowMachine* machine = view_->GetShowMachine();
    if (machine == nullptr) return false;
    machine->GetMachineBound(bound[0], bound[1], bound[2], bound[3], bound[4], bound[5]);
    return true;
  }

 private:
  std::unique_ptr<IKVView> view_;
};

std::unique_ptr<KV::doc::DocumentView> MakeDocumentView(bool openGL, IKVDocument* document) {
  return std::make_unique<CKVDocumentView>(openGL, document);
}

// Installed while the library loads, before any document can exist.
const bool g_viewFactoryInstalled = (KV::doc::SetViewFactory(&MakeDocumentView), true);

}  // namespace
