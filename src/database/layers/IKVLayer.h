#pragma once
// A drawing layer: the symbols its entities draw with, a code by which it is
// stored and found, a type (2 ordinary, others system layers) and six flags.
#include <memory>

#include "platform/KVExport.h"

class CKVLayer;
class IKVAttribute;
class IKVStream;
class IKVSymbol;

class KV_API IKVLayer {
 public:
  enum KVLayerType : int32_t {
    KVLAYERSYSTEM = 1,
    KVLAYERNORMAL = 2,
  };

  IKVLayer();
  virtual ~IKVLayer();
  virtual void Release();
  IKVLayer(const IKVLayer&) = delete;
  IKVLayer& operator=(const IKVLayer&) = delete;

  IKVSymbol* GetSymbol();
  IKVSymbol* GetSpecialSymbol();
  // Null is ignored; otherwise the layer destroys its old symbol (unless it
  // is the same) and owns the new one.
  void PutSymbol(IKVSymbol* symbol);
  void PutSpecialSymbol(IKVSymbol* symbol);
  long GetLayerCode();
  void PutLayerCode(long code);
  KVLayerType GetLayerType();
  void PutLayerType(KVLayerType type);

  bool GetIsVisible();
  void PutIsVisible(bool on);
  bool GetIsLock();
  void PutIsLock(bool on);
  bool GetCanSelect();
  void PutCanSelect(bool on);
  bool GetCanDelete();
  void PutCanDelete(bool on);
  bool GetIsShowTechnics();
  void SetIsShowTechnics(bool on);
  bool GetIsShowOrderID();
  void SetIsShowOrderID(bool on);

  // Created empty on the first call.
  IKVAttribute* GetAttribute();
  bool Write(IKVStream* stream);
  // False for a short record; the layer is then unchanged.
  bool Read(IKVStream* stream);

  CKVLayer* GetImpl() { return impl_.get(); }

 private:
  std::unique_ptr<CKVLayer> impl_;
};
