/*
 * Keeps the state of one drawing layer and carries it to and from a stream. Write and Read go
 * through the fields in the same order, so a change to one needs the matching change in the other.
 * Read builds new parts beside the old ones and commits them only at its end.
 */
#include "database/layers/CKVLayer.h"

#include "foundation/stream/KVStreamIO.h"

namespace {
// The value written before each symbol record; read and not used.
constexpr int32_t kSymbolMarker = 1;
}  // namespace

CKVLayer::CKVLayer() : symbol_(new IKVSymbol()), specialSymbol_(new IKVSymbol()) {
  specialSymbol_->PutColor(kSpecialColour);
}

// The held symbol is destroyed here, so a pointer fetched earlier from the getter is dead
// afterwards. Passing the held symbol itself has to be a no-op, or reset would act on the object
// being kept.
void CKVLayer::Replace(OwnedSymbol& held, IKVSymbol* symbol) {
  if (symbol == nullptr || symbol == held.get()) return;
  held.reset(symbol);
}

void CKVLayer::PutFlag(Flag flag, bool on) {
  // From the default 29, clearing kSelectable gives 29 & ~4 = 25, and setting kLocked gives 29 | 2
  // = 31.
  flags_ = static_cast<uint8_t>(on ? flags_ | flag : flags_ & ~flag);
}

IKVAttribute* CKVLayer::GetAttribute() {
  // The first call also changes what Write stores, since the presence byte follows this pointer.
  if (!attribute_) attribute_.reset(new IKVAttribute());
  return attribute_.get();
}

bool CKVLayer::Write(IKVStream* stream) const {
  if (stream == nullptr) return false;
  bool ok = KV::Put<int32_t>(stream, type_) && KV::Put(stream, code_) && KV::Put(stream, flags_) &&
            KV::Put(stream, kSymbolMarker) && symbol_->Write(stream) &&
            KV::Put(stream, kSymbolMarker) && specialSymbol_->Write(stream) &&
            KV::PutBool(stream, attribute_ != nullptr);
  if (ok && attribute_) ok = attribute_->Write(stream);
  return ok;
}

// Everything is read aside first, so a short record leaves the layer as it was;
// the symbols keep their identity and take the records read.
bool CKVLayer::Read(IKVStream* stream) {
  if (stream == nullptr) return false;
  int32_t type = 0, code = 0, marker = 0;
  uint8_t flags = 0;
  KV::db::Owned<IKVSymbol> symbol(symbol_->Clone());
  KV::db::Owned<IKVSymbol> special(specialSymbol_->Clone());
  bool hasAttribute = false;
  if (!(KV::Get(stream, type) && KV::Get(stream, code) && KV::Get(stream, flags) &&
        KV::Get(stream, marker) && symbol->Read(stream) && KV::Get(stream, marker) &&
        special->Read(stream) && KV::GetBool(stream, hasAttribute)))
    return false;
  KV::db::Owned<IKVAttribute> attribute;
  if (hasAttribute) {
    attribute.reset(new IKVAttribute());
    if (!attribute->Read(stream)) return false;
  }
  type_ = static_cast<IKVLayer::KVLayerType>(type);
  code_ = code;
  flags_ = flags;
  symbol_->Clonefrom(symbol.get());
  specialSymbol_->Clonefrom(special.get());
  // Unlike the symbols, the attribute object is exchanged, so a pointer from GetAttribute does not
  // outlive a successful Read. A record without an attribute leaves null here.
  attribute_ = std::move(attribute);
  return true;
}
