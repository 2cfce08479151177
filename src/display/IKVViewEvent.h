#pragma once
// Listener of a document's view: called at four points of every frame with
// the display being drawn on.
#include "platform/KVExport.h"

class IKVDisplay;

class KV_API IKVViewEvent {
 public:
  virtual void BeforeBackGroundRefresh(IKVDisplay* display) = 0;
  virtual void BeforeDataRefresh(IKVDisplay* display) = 0;
  virtual void BeforeSelectionRefresh(IKVDisplay* display) = 0;
  virtual void AfterRefresh(IKVDisplay* display) = 0;

 protected:
  virtual ~IKVViewEvent() = default;
};
