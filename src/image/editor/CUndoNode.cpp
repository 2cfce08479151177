/*
 * Gives each undo node sole ownership of its snapshot: destroying it deletes the picture, and
 * copying it duplicates the picture.
 */
#include "image/editor/CUndoNode.h"

#include "image/editor/CDibImage.h"

namespace KV {

CUndoNode::CUndoNode(CDibImage* image, const std::string& description)
    : m_pImage(image), m_strDescription(description) {}

CUndoNode::~CUndoNode() {
  delete m_pImage;
  m_pImage = nullptr;
}

CUndoNode::CUndoNode(const CUndoNode& other)
    : m_pImage(other.m_pImage ? new CDibImage(*other.m_pImage) : nullptr),
      m_strDescription(other.m_strDescription) {}

CUndoNode& CUndoNode::operator=(const CUndoNode& other) {
  if (&other == this) return *this;
  // The copy is made before the old picture is deleted, so an exception here leaves the node
  // unchanged.
  CDibImage* copy = other.m_pImage ? new CDibImage(*other.m_pImage) : nullptr;
  delete m_pImage;
  m_pImage = copy;
  m_strDescription = other.m_strDescription;
  return *this;
}

}  // namespace KV
