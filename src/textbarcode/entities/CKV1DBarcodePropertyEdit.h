#pragma once
// The property sheet of the 1D barcode: "BASIC", then "1DBARCODE" with the
// data, the font of the human-readable text, the symbology and the bar
// parameters.
#include <string>
#include <vector>

#include "textbarcode/property/CKVEntityPropertyEdit.h"

class CKVDb1DBarcode;

class CKV1DBarcodePropertyEdit : public KV::tb::CKVEntityPropertyEdit {
 public:
  explicit CKV1DBarcodePropertyEdit(CKVDb1DBarcode* entity);
  ~CKV1DBarcodePropertyEdit() override;

  static constexpr char kMainPage[] = "1DBARCODE";
  // The sixteen symbology names by id, as the string table gives them.
  const std::vector<std::string>& GetSymbologyNames() const { return names_; }

 protected:
  IKVDbEntity* Entity() const override;
  CKVTextContext* Content() const override;
  std::vector<std::string> OwnPages() const override { return {kMainPage}; }
  void BuildOwnPage(const std::string& page) override;
  KV::tb::KVRowResult ApplyOwnRow(const std::string& page, const std::string& key,
                                  const char* value) override;
  void Regenerate() override;

 private:
  CKVDb1DBarcode* entity_;
  std::vector<std::string> names_;
};
