#pragma once
// The rows of an entity's content on its main page: the variable-text
// check, then the plain text or the variable text's own rows (serial
// number, and for texts also the time format or the replace list), built
// from and applied to the entity's text context. Texts, 1D and 2D barcodes
// differ in a few points (which rows, the kind of the text row, what an
// empty text or a zero step does).
#include <string>

class CKVTextContext;
class IKVPropertyEditManager;

namespace KV::tb {

enum class KVContentVariant { kText, k1DBarcode, k2DBarcode };

// What applying a row did.
enum class KVRowResult {
  kNotMine,  // not a row of this page or piece
  kApplied,
  kRefused,  // answered with the old value; nothing else happens
  kRebuilt,  // applied; the page must be built again
};

class KVContentRows {
 public:
  explicit KVContentRows(KVContentVariant variant) : variant_(variant) {}

  // Builds the rows on page; may first complete the content (a time
  // without format, a barcode serial number without fields).
  void Build(IKVPropertyEditManager& manager, const std::string& page,
             CKVTextContext& content) const;
  KVRowResult Apply(IKVPropertyEditManager& manager, const std::string& page,
                    const std::string& key, const char* value, CKVTextContext& content) const;

 private:
  void BuildSerialRows(IKVPropertyEditManager& manager, const std::string& page,
                       CKVTextContext& content) const;
  KVRowResult ApplySerialRow(IKVPropertyEditManager& manager, const std::string& page,
                             const std::string& key, const char* value,
                             CKVTextContext& content) const;
  bool IsText() const { return variant_ == KVContentVariant::kText; }

  KVContentVariant variant_;
};

}  // namespace KV::tb
