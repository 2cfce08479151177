/*
 * Declares the state behind a layer: two owned symbols, a code, a type, a byte of flags and an
 * attribute made on demand. Both symbols exist from construction on and a null replacement is
 * ignored, so the getters and Write use them without a null check. The flags share one byte, which
 * is stored as a whole in the record.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "database/layers/IKVLayer.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/symbol/IKVSymbol.h"
#include "database/base/KVDbBase.h"

class CKVLayer {
 public:
  // type, code, flags, two markers, two symbols, the attribute presence byte.
  static constexpr size_t kMinRecordBytes = 84;
  static constexpr uint32_t kSpecialColour = 0x99A8AC;
  static constexpr uint8_t kDefaultFlags = 29;  // visible, selectable, deletable, technics

  // One bit each, so they combine in flags_. The bits go into the record as they are, and
  // renumbering them would change the meaning of stored layers.
  enum Flag : uint8_t {
    kVisible = 1,
    kLocked = 2,
    kSelectable = 4,
    kDeletable = 8,
    kShowTechnics = 16,
    kShowOrderId = 32,
  };

  CKVLayer();

  IKVSymbol* GetSymbol() const { return symbol_.get(); }
  IKVSymbol* GetSpecialSymbol() const { return specialSymbol_.get(); }
  void PutSymbol(IKVSymbol* symbol) { Replace(symbol_, symbol); }
  void PutSpecialSymbol(IKVSymbol* symbol) { Replace(specialSymbol_, symbol); }
  int32_t GetLayerCode() const { return code_; }
  void PutLayerCode(int32_t code) { code_ = code; }
  IKVLayer::KVLayerType GetLayerType() const { return type_; }
  void PutLayerType(IKVLayer::KVLayerType type) { type_ = type; }
  bool GetFlag(Flag flag) const { return (flags_ & flag) != 0; }
  void PutFlag(Flag flag, bool on);
  IKVAttribute* GetAttribute();

  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

 private:
  using OwnedSymbol = KV::db::Owned<IKVSymbol>;
  static void Replace(OwnedSymbol& held, IKVSymbol* symbol);

  OwnedSymbol symbol_;
  OwnedSymbol specialSymbol_;
  int32_t code_ = 0;
  IKVLayer::KVLayerType type_ = IKVLayer::KVLAYERNORMAL;
  uint8_t flags_ = kDefaultFlags;
  // Null until GetAttribute or a Read creates it.
  KV::db::Owned<IKVAttribute> attribute_;
};
