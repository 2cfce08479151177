#pragma once
// The property sheet of the 2D barcode: "BASIC", then "2DBARCODE" with the
// data, the symbology, its encodation, size and level rows, and the module
// parameters.
#include <string>
#include <vector>

#include "textbarcode/property/CKVEntityPropertyEdit.h"

class CKVDb2DBarcode;

class CKV2DBarcodePropertyEdit : public KV::tb::CKVEntityPropertyEdit {
 public:
  explicit CKV2DBarcodePropertyEdit(CKVDb2DBarcode* entity);
  ~CKV2DBarcodePropertyEdit() override;

  static constexpr char kMainPage[] = "2DBARCODE";
  // The size lists by size value, as the string table gives them.
  const std::vector<std::string>& GetDataMatrixSizes() const { return dataMatrixSizes_; }
  const std::vector<std::string>& GetQrSizes() const { return qrSizes_; }

 protected:
  IKVDbEntity* Entity() const override;
  CKVTextContext* Content() const override;
  std::vector<std::string> OwnPages() const override { return {kMainPage}; }
  void BuildOwnPage(const std::string& page) override;
  KV::tb::KVRowResult ApplyOwnRow(const std::string& page, const std::string& key,
                                  const char* value) override;
  void Regenerate() override;

 private:
  void BuildSymbologyRows(const std::string& page);

  CKVDb2DBarcode* entity_;
  std::vector<std::string> dataMatrixSizes_;
  std::vector<std::string> qrSizes_;
};
