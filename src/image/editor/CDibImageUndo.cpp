// Snapshot undo of the bitmap image object.
#include "image/editor/CDibImage.h"

#include "platform/res/KVResourceModule.h"
#include "platform/text/KVCodePage.h"

namespace KV {

namespace {

// The lists hold owning raw pointers, so the nodes are deleted before the vector shrinks. A list
// no longer than keep is left alone.
void DeleteFrom(std::vector<CUndoNode*>& list, size_t keep) {
  for (size_t i = keep; i < list.size(); ++i) delete list[i];
  if (list.size() > keep) list.resize(keep);
}

}  // namespace

void CDibImage::SetUndoSize(int n) {
  // A negative limit counts as 0.
  m_nUndoSize = n < 0 ? 0 : n;
  DeleteFrom(m_UndoList, static_cast<size_t>(m_nUndoSize));
  DeleteFrom(m_RedoList, static_cast<size_t>(m_nUndoSize));
}

int CDibImage::SaveState(const std::string& description) {
  if (m_nUndoSize <= 0) return 0;
  // The oldest snapshots go until there is room, also after a Redo has
  // grown the list past the limit.
  while (static_cast<int>(m_UndoList.size()) >= m_nUndoSize) {
    delete m_UndoList.front();
    m_UndoList.erase(m_UndoList.begin());
  }
  // The node takes over the copy and deletes it with itself.
  m_UndoList.push_back(new CUndoNode(new CDibImage(*this), description));
  return 1;
}

int CDibImage::SaveState(UINT stringId) {
  std::string description;
  // Without a resource module the snapshot is still saved, just with an empty description.
  if (std::shared_ptr<const kvp::res::ResourceModule> own = kvp::res::OwnResources())
    description = kvp::Utf16ToNarrow(own->LoadString(stringId, 0x0409));
  return SaveState(description);
}

int CDibImage::Undo() {
  if (m_UndoList.empty()) return 0;
  CUndoNode* last = m_UndoList.back();
  // The current picture goes to the redo list before it is overwritten, under the same
  // description. The old node is deleted last because both its text and its image are still read.
  m_RedoList.push_back(new CUndoNode(new CDibImage(*this), last->GetDescription()));
  CopyImageFrom(*last->GetImage());
  m_UndoList.pop_back();
  delete last;
  return 1;
}

// Undo with the two lists exchanged, so the text travels with the step in both directions.
int CDibImage::Redo() {
  if (m_RedoList.empty()) return 0;
  CUndoNode* last = m_RedoList.back();
  m_UndoList.push_back(new CUndoNode(new CDibImage(*this), last->GetDescription()));
  CopyImageFrom(*last->GetImage());
  m_RedoList.pop_back();
  delete last;
  return 1;
}

// Names the step the next Undo would take back, or is empty when there is none.
std::string CDibImage::UndoDescription() const {
  return m_UndoList.empty() ? std::string() : m_UndoList.back()->GetDescription();
}

std::string CDibImage::RedoDescription() const {
  return m_RedoList.empty() ? std::string() : m_RedoList.back()->GetDescription();
}

}  // namespace KV
