#pragma once
// What a document needs of its view. The view lives in the layer above the
// document; that layer installs the factory through which a document makes
// its view when it is built.
#include <memory>

class IKVDisplay;
class IKVDocument;
class IKVSelection;
class IKVView;
class IKVViewEvent;

namespace KV::doc {

class DocumentView {
 public:
  virtual ~DocumentView() = default;
  // The view the host sees; owned by this object.
  virtual IKVView* GetView() = 0;
  virtual IKVSelection* GetSelection() = 0;
  virtual IKVDisplay* GetDisplay() = 0;
  virtual void AddViewEvent(IKVViewEvent* listener) = 0;
  virtual bool RemoveViewEvent(IKVViewEvent* listener) = 0;
  // The machine view's table (xmin, xmax, ymin, ymax, zmin, zmax); false,
  // and bound unchanged, without a machine view.
  virtual bool GetMachineBound(long (&bound)[6]) = 0;
};

// Makes the view of a document (OpenGL display or GDI), pointing back to it.
using ViewFactory = std::unique_ptr<DocumentView> (*)(bool openGL, IKVDocument* document);

void SetViewFactory(ViewFactory factory);
// Null until the view layer has installed its factory.
ViewFactory GetViewFactory();

}  // namespace KV::doc
