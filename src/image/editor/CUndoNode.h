#pragma once
// One snapshot of a bitmap image with the text that names the step.
#include <string>

#include "platform/KVExport.h"

namespace KV {

class CDibImage;

class KV_API CUndoNode {
 public:
  // Takes over image.
  CUndoNode(CDibImage* image, const std::string& description);
  ~CUndoNode();
  // A copied node holds a snapshot of its own (a deep copy), so every node
  // deletes only what it owns.
  CUndoNode(const CUndoNode& other);
  CUndoNode& operator=(const CUndoNode& other);

  CDibImage* GetImage() const { return m_pImage; }
  std::string GetDescription() const { return m_strDescription; }
  void SetDescription(const std::string& description) { m_strDescription = description; }

 private:
  CDibImage* m_pImage = nullptr;
  std::string m_strDescription;
};

}  // namespace KV
