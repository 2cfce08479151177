#pragma once
// A numbered function of an element set: an id and an element set of its
// own. The execution-tool functions carry a status word besides.
#include <cstdint>
#include <memory>

#include "platform/KVExport.h"

class CKVGeGFun;
class IKVGeGCodeSet;
class IKVStream;

class KV_API IKVGeGFun {
 public:
  // The class of a function.
  enum class Kind : uint8_t { kPlain, kOpenExecTool, kCloseExecTool };

  IKVGeGFun();
  IKVGeGFun(const IKVGeGFun&) = delete;
  IKVGeGFun& operator=(const IKVGeGFun&) = delete;

  virtual ~IKVGeGFun();
  // The function's element set record; an execution-tool function adds its status.
  virtual bool Write(IKVStream* stream);
  virtual bool Read(IKVStream* stream);
  virtual void Release();
  virtual void SetFunID(long id);
  virtual long GetFunID();
  // The function's own set (never null; the function keeps it).
  virtual IKVGeGCodeSet* GetGeCodeSet();

  // A new function of the same class with a copy of everything.
  IKVGeGFun* Clone();
  // Copies other's elements and id (and its status between execution-tool functions).
  void CloneFrom(IKVGeGFun* other);

  CKVGeGFun* GetImpl() { return impl_.get(); }

 protected:
  // The execution-tool functions: a status word after the set, 1 at first.
  explicit IKVGeGFun(Kind kind);
  short GetStatus();

 private:
  std::unique_ptr<CKVGeGFun> impl_;
};

// A function that switches the execution tool on; its status changes only
// when a record is read.
class KV_API IKVGCodeOpenExecTool : public IKVGeGFun {
 public:
  IKVGCodeOpenExecTool();
  ~IKVGCodeOpenExecTool() override;
  short GetExecToolStatus();
};

// A function that switches the execution tool off; stored like the one that
// switches it on.
class KV_API IKVGCodeCloseExecTool : public IKVGeGFun {
 public:
  IKVGCodeCloseExecTool();
  ~IKVGCodeCloseExecTool() override;
  short GetExecToolStatus();
};
