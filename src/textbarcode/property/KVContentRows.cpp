/*
 * Translates between a text context and the rows of a property page. Build reads the context and
 * adds the rows that fit the variant and the current kind of variable text; Apply takes the key
 * and text of one edited row and passes the change to the context. Nothing but the variant is kept
 * between calls, so both start from what the context holds at that moment. A change that alters
 * which rows belong on the page is answered with kRebuilt, and the caller must then run Build
 * again.
 */
#include "textbarcode/property/KVContentRows.h"

#include <vector>

#include "database/property/IKVPropertyEditManager.h"
#include "foundation/util/KVNumberFunctions.h"
#include "textbarcode/property/KVPropertyRows.h"
#include "textbarcode/property/KVTextListFile.h"
#include "textbarcode/vartext/CKVTextContext.h"

namespace KV::tb {

namespace {

// Row labels and list items (string-table ids).
constexpr unsigned kVariantLabel = 61472;
constexpr unsigned kTextTitle = 61473;
constexpr unsigned kInputLabel = 61474;
constexpr unsigned kTypeLabel = 61475;
constexpr unsigned kSerialItem = 61476;
constexpr unsigned kTimeItem = 61477;
constexpr unsigned kReplaceItem = 61478;
constexpr unsigned kPrefixLabel = 61479;
constexpr unsigned kSuffixLabel = 61480;
constexpr unsigned kStepLabel = 61481;
constexpr unsigned kTimeFormatLabel = 61482;
constexpr unsigned kAddTextLabel = 61483;
constexpr unsigned kAddTextCaption = 61484;

constexpr char16_t kDefaultTimeFormat[] = u"%Y/%m/%d";
const std::vector<std::string> kTimeFormats = {"%Y/%m/%d",    "%y/%m/%d", "%H:%M:%S",
                                               "%I:%M:%S:%p", "%B %d %Y", "%b %d %Y",
                                               "%A",          "%a"};

// The context reads and writes its serial number only as a whole, so changing one field means
// fetching all four, replacing one and storing them together.
struct Serial {
  std::u16string prefix, number, suffix;
  int step = 0;
};

Serial SerialOf(const CKVTextContext& content) {
  Serial s;
  content.GetSerialNum(s.prefix, s.number, s.suffix, s.step);
  return s;
}

void SetSerial(CKVTextContext& content, const Serial& s) {
  content.SetSerialNum(s.prefix, s.number, s.suffix, s.step);
}

// value is zeroed before the call, so the caller has a defined index even if the context leaves it
// alone.
std::vector<std::u16string> EntriesOf(const CKVTextContext& content, int& value) {
  std::vector<std::u16string> entries;
  value = 0;
  content.GetReplaceText(entries, value);
  return entries;
}

std::string TextOf(const CKVTextContext& content) {
  std::string text;
  if (!content.GetText(text)) text.clear();
  return text;
}

}  // namespace

void KVContentRows::Build(IKVPropertyEditManager& manager, const std::string& page,
                          CKVTextContext& content) const {
  const char* p = page.c_str();
  const bool variable = content.IsVariant();
  manager.AddCheck(p, "JUMPTEXT", Label(kVariantLabel).c_str(), variable);
  manager.AddTitle(p, Label(kTextTitle).c_str());
  if (!variable) {
    const std::string text = TextOf(content);
    if (variant_ == KVContentVariant::k2DBarcode) {
      manager.AddStringValue(p, "INPUTTEXT", Label(kInputLabel).c_str(), text.c_str());
    } else {
      manager.AddMultiString(p, "INPUTTEXT", Label(kInputLabel).c_str(), text.c_str());
    }
    return;
  }
  if (!IsText()) {
    BuildSerialRows(manager, page, content);
    return;
  }
  const std::vector<std::string> kinds = Labels({kSerialItem, kTimeItem, kReplaceItem});
  const int kind = content.GetKind();
  // kind - 1 turns the context's kind into a list position: kind 2 gives position 1, the time
  // item. A kind of 0 gives -1, for which ItemAt returns an empty text, so no item is shown as
  // current.
  AddList(manager, page, "JUMPTYPE", kTypeLabel, kinds, ItemAt(kinds, kind - 1));
  if (kind == CKVTextContext::KVSERIALNUMBER) {
    BuildSerialRows(manager, page, content);
  } else if (kind == CKVTextContext::KVDATETIME) {
    std::u16string format;
    content.GetTimeFormat(format);
    // The default is stored in the context as well as shown, otherwise the list would display a
    // format that the entity does not have.
    if (format.empty()) {
      content.SetTimeFormat(kDefaultTimeFormat);
      format = kDefaultTimeFormat;
    }
    AddList(manager, page, "TIME", kTimeFormatLabel, kTimeFormats, Narrow(format));
  } else if (kind == CKVTextContext::KVREPLACELIST) {
    int value = 0;
    std::vector<std::string> entries;
    for (const std::u16string& entry : EntriesOf(content, value)) entries.push_back(Narrow(entry));
    AddList(manager, page, "REPLACETEXT", kReplaceItem, entries, ItemAt(entries, value));
    manager.AddButton(p, "ADDTEXT", Label(kAddTextLabel).c_str(), Label(kAddTextCaption).c_str());
  }
}

void KVContentRows::BuildSerialRows(IKVPropertyEditManager& manager, const std::string& page,
                                    CKVTextContext& content) const {
  Serial s = SerialOf(content);
  // Only a barcode with all three fields empty gets this sample; a single filled field is enough
  // to keep the others empty. The step goes back as it was read.
  if (!IsText() && s.prefix.empty() && s.number.empty() && s.suffix.empty()) {
    s.prefix = u"123";
    s.number = u"456";
    s.suffix = u"789";
    SetSerial(content, s);
  }
  const char* p = page.c_str();
  manager.AddStringValue(p, "PREFIX", Label(kPrefixLabel).c_str(), Narrow(s.prefix).c_str());
  manager.AddStringValue(p, "NUMBER", Label(kSerialItem).c_str(), Narrow(s.number).c_str());
  manager.AddStringValue(p, "SUFFIX", Label(kSuffixLabel).c_str(), Narrow(s.suffix).c_str());
  manager.AddStringValue(p, "STEP", Label(kStepLabel).c_str(), Count(s.step).c_str());
}

KVRowResult KVContentRows::Apply(IKVPropertyEditManager& manager, const std::string& page,
                                 const std::string& key, const char* value,
                                 CKVTextContext& content) const {
  if (key == "JUMPTEXT") {
    content.SetVariant(KV::_atoi(value) != 0);
    return KVRowResult::kRebuilt;
  }
  if (key == "INPUTTEXT") {
    // A 1D barcode keeps its old text when the row is emptied, and the row is set back to it; the
    // other variants accept an empty text. value is dereferenced here, so it must not be null for
    // a 1D barcode.
    if (variant_ == KVContentVariant::k1DBarcode && value[0] == '\0') {
      manager.SetAttribValue(page.c_str(), "INPUTTEXT", TextOf(content).c_str());
      return KVRowResult::kRefused;
    }
    content.SetCommonText(Wide(value));
    return KVRowResult::kApplied;
  }
  const KVRowResult serial = ApplySerialRow(manager, page, key, value, content);
  // For barcodes the serial rows are the last ones possible, so their result is final and the keys
  // below come back as kNotMine.
  if (serial != KVRowResult::kNotMine || !IsText()) return serial;

  if (key == "JUMPTYPE") {
    const std::vector<std::string> kinds = Labels({kSerialItem, kTimeItem, kReplaceItem});
    // The row delivers the displayed label, so this list must hold the same ids in the same order
    // as the one in Build. The data of the chosen kind is read and handed unchanged to its own
    // setter, which preserves earlier entries. An unknown label changes nothing, yet the page is
    // still rebuilt.
    switch (FindItem(kinds, value)) {
      case 0: SetSerial(content, SerialOf(content)); break;
      case 1: {
        std::u16string format;
        content.GetTimeFormat(format);
        content.SetTimeFormat(format);
        break;
      }
      case 2: {
        int index = 0;
        content.SetReplaceText(EntriesOf(content, index));
        break;
      }
      default: break;
    }
    return KVRowResult::kRebuilt;
  }
  if (key == "TIME") {
    content.SetTimeFormat(Wide(value));
    return KVRowResult::kApplied;
  }
  if (key == "REPLACETEXT") return KVRowResult::kApplied;
  if (key == "ADDTEXT") {
    std::vector<std::u16string> added;
    // Chosen lines go after the existing entries, and duplicates stay. Cancelling the dialog
    // leaves the context as it was.
    if (ChooseTextList(added)) {
      int index = 0;
      std::vector<std::u16string> entries = EntriesOf(content, index);
      entries.insert(entries.end(), added.begin(), added.end());
      content.SetReplaceText(entries);
    }
    return KVRowResult::kRebuilt;
  }
  return KVRowResult::kNotMine;
}

// Reads the whole serial number, replaces the field named by key and writes it back. A key that is
// not a serial row returns before SetSerial, so the context is untouched.
KVRowResult KVContentRows::ApplySerialRow(IKVPropertyEditManager& manager,
                                          const std::string& page, const std::string& key,
                                          const char* value, CKVTextContext& content) const {
  Serial s = SerialOf(content);
  if (key == "PREFIX") {
    s.prefix = Wide(value);
  } else if (key == "NUMBER") {
    s.number = Wide(value);
  } else if (key == "SUFFIX") {
    s.suffix = Wide(value);
  } else if (key == "STEP") {
    const int step = KV::_atoi(value);
    // With a stored step of 3, typing 7 into a text's row shows "7" and stores 7, while 0 shows
    // "3" again and returns before anything is stored. A barcode skips this block and stores 0
    // too.
    if (IsText()) {
      // A text refuses a step of 0 and shows the step it keeps.
      manager.SetAttribValue(page.c_str(), "STEP", Count(step != 0 ? step : s.step).c_str());
      if (step == 0) return KVRowResult::kRefused;
    }
    s.step = step;
  } else {
    return KVRowResult::kNotMine;
  }
  SetSerial(content, s);
  return KVRowResult::kApplied;
}

}  // namespace KV::tb
