#pragma once
// The property sheet of the text entity: "BASIC", then "TEXTCONTEXT" (the
// content, the font and the character parameters) and "TEXTALIGN" (the
// layout mode and its frame).
#include <string>
#include <vector>

#include "textbarcode/property/CKVEntityPropertyEdit.h"

class CKVDbText;

class CKVTextPropertyEdit : public KV::tb::CKVEntityPropertyEdit {
 public:
  explicit CKVTextPropertyEdit(CKVDbText* entity);
  ~CKVTextPropertyEdit() override;

  static constexpr char kContentPage[] = "TEXTCONTEXT";
  static constexpr char kAlignPage[] = "TEXTALIGN";

 protected:
  IKVDbEntity* Entity() const override;
  CKVTextContext* Content() const override;
  std::vector<std::string> OwnPages() const override { return {kContentPage, kAlignPage}; }
  void BuildOwnPage(const std::string& page) override;
  KV::tb::KVRowResult ApplyOwnRow(const std::string& page, const std::string& key,
                                  const char* value) override;
  void Regenerate() override;

 private:
  void BuildContentPage();
  void BuildAlignPage();
  // The face rows of the font kind; they give the entity the remembered
  // face of its kind.
  void BuildTrueTypeRow();
  void BuildShxRows();
  KV::tb::KVRowResult ApplyContentPageRow(const std::string& key, const char* value);
  KV::tb::KVRowResult ApplyAlignPageRow(const std::string& key, const char* value);
  void SetFaces(int32_t kind, const std::u16string& face, const std::u16string& bigFace);

  CKVDbText* entity_;
  std::u16string trueTypeFace_;
  std::u16string shxFace_;
  int32_t fontKindChanged_ = 0;
};
