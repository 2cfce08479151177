#include "database/gcode/CKVGeGCodeSet.h"

#include <cstdio>
#include <limits>

#include "database/gcode/CKVGeGFun.h"
#include "database/gcode/KVGCodeElementTable.h"
#include "foundation/stream/CKVStream.h"
#include "foundation/stream/IKVStream.h"
#include "foundation/stream/KVStreamIO.h"

namespace {

using KV::db::Owned;
using Rest = std::function<bool()>;

// The least bytes of an element (type, group byte, tail count) and of a
// function (id and an empty set).
constexpr size_t kMinElementBytes = 7;
constexpr size_t kMinFunctionBytes = 10;
// Bounds of one read: sets nested in functions, functions on the chain of
// continuations (each takes stack), and the bytes read over all the forms
// tried (a multiple of what the stream holds).
constexpr int kMaxNesting = 32;
constexpr long kMaxChainedFunctions = 4096;
constexpr long long kBudgetPerByte = 16;
constexpr long long kBudgetBase = 1 << 20;
constexpr long long kUnknownSizeBudget = 1 << 26;

// The function records of a set are read with a continuation: a function's
// set record may be followed by an execution tool's status or not, and the
// record does not say which. The plain form is tried first; when what follows
// (the further functions, the enclosing records, up to the end of what the
// caller reads) does not read, the stream is put back and the form with a
// status is read.
class SetReader {
 public:
  explicit SetReader(IKVStream* stream) : stream_(stream), hadError_(stream->GetIsError()) {
    const long long remaining = stream->GetRemaining();
    budget_ = remaining < 0 ? kUnknownSizeBudget : kBudgetBase + kBudgetPerByte * remaining;
  }

  // The whole record and then what the caller reads after it (charged too).
  bool ReadRecord(CKVGeGCodeSet& into, const Rest& after) {
    return ReadSet(into, [&] { return Charged(after); });
  }

 private:
  bool ReadSet(CKVGeGCodeSet& into, const Rest& rest) {
    if (depth_ >= kMaxNesting) return false;
    ++depth_;
    const bool ok = ReadSetBody(into, rest);
    --depth_;
    return ok;
  }

  long Tell() const { return std::ftell(stream_->GetHandle()); }

  // Runs read and charges the bytes it took; false when read fails or the
  // budget is spent.
  template <class Read>
  bool Charged(Read&& read) {
    const long before = Tell();
    const bool ok = read();
    const long after = Tell();
    budget_ -= after > before ? after - before : 1;
    return ok && budget_ >= 0;
  }

  bool ReadSetBody(CKVGeGCodeSet& into, const Rest& rest) {
    int32_t n = 0;
    if (!KV::GetCount(stream_, n, kMinElementBytes)) return false;
    CKVGeGCodeSet read;
    for (int32_t i = 0; i < n; ++i) {
      uint16_t type = 0;
      if (!KV::Get(stream_, type)) return false;
      // A type without a class leaves the rest of the record unreadable.
      Owned<IKVGeGCode> element(KV::db::NewGCodeElement(type));
      if (!element || !Charged([&] { return element->Read(stream_); })) return false;
      read.elements.push_back(std::move(element));
    }
    int32_t m = 0;
    if (!KV::GetCount(stream_, m, kMinFunctionBytes)) return false;
    read.functions.resize(static_cast<size_t>(m));
    if (!ReadFunctions(read, 0, rest)) return false;
    into.Append(std::move(read));
    return true;
  }

  // Functions k and on of set, then rest; each is stored once all that
  // follows it has read.
  bool ReadFunctions(CKVGeGCodeSet& set, size_t k, const Rest& rest) {
    if (k == set.functions.size()) return rest();
    uint16_t id = 0;
    if (chained_ >= kMaxChainedFunctions || !Charged([&] { return KV::Get(stream_, id); }))
      return false;
    ++chained_;
    CKVGeGCodeSet body;
    bool withStatus = false;
    int16_t status = 0;
    // What follows the function's set is read at the nesting of this set.
    const int level = depth_;
    const Rest afterBody = [&] {
      const int inner = depth_;
      depth_ = level;
      const bool ok = ReadAfterBody(set, k, rest, withStatus, status);
      depth_ = inner;
      return ok;
    };
    const bool ok = ReadSet(body, afterBody);
    --chained_;
    if (!ok) return false;
    // The record does not tell the two execution-tool classes apart.
    Owned<IKVGeGFun> function(KV::db::NewGCodeFunction(
        withStatus ? IKVGeGFun::Kind::kOpenExecTool : IKVGeGFun::Kind::kPlain));
    if (!function) return false;
    CKVGeGFun* impl = function->GetImpl();
    impl->id = id;
    if (withStatus) impl->status = status;
    impl->set.GetImpl()->Append(std::move(body));
    set.functions[k] = std::move(function);
    return true;
  }

  // The further functions after a plain function k, else the status of an
  // execution-tool function and then the further functions.
  bool ReadAfterBody(CKVGeGCodeSet& set, size_t k, const Rest& rest, bool& withStatus,
                     int16_t& status) {
    const long mark = Tell();
    if (ReadFunctions(set, k + 1, rest)) return true;
    if (mark < 0 || !Rewind(mark)) return false;
    if (!KV::Get(stream_, status) || !ReadFunctions(set, k + 1, rest)) return false;
    withStatus = true;
    return true;
  }

  // Back to mark, without the error a short read of the tried form left.
  bool Rewind(long mark) {
    if (std::fseek(stream_->GetHandle(), mark, SEEK_SET) != 0) return false;
    if (!hadError_) stream_->GetImpl()->ClearError();
    return true;
  }

  IKVStream* stream_;
  const bool hadError_;
  long long budget_ = 0;
  int depth_ = 0;
  long chained_ = 0;
};

}  // namespace

void CKVGeGCodeSet::Clear() {
  while (!elements.empty()) elements.pop_back();
  while (!functions.empty()) functions.pop_back();
}

bool CKVGeGCodeSet::Write(IKVStream* stream) const {
  constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  if (elements.size() > kMax || functions.size() > kMax) return false;
  if (!KV::Put(stream, static_cast<int32_t>(elements.size()))) return false;
  for (const Owned<IKVGeGCode>& e : elements) {
    if (!KV::Put(stream, static_cast<uint16_t>(e->GetType())) || !e->Write(stream)) return false;
  }
  if (!KV::Put(stream, static_cast<int32_t>(functions.size()))) return false;
  for (const Owned<IKVGeGFun>& f : functions) {
    const auto id = static_cast<uint16_t>(static_cast<uint32_t>(f->GetFunID()) & 0xFFFFu);
    if (!KV::Put(stream, id) || !f->Write(stream)) return false;
  }
  return true;
}

bool CKVGeGCodeSet::ReadThen(IKVStream* stream, const std::function<bool()>& rest) {
  if (stream == nullptr || stream->GetHandle() == nullptr) return false;
  SetReader reader(stream);
  return reader.ReadRecord(*this, rest);
}

void CKVGeGCodeSet::CopyFrom(const CKVGeGCodeSet& other) {
  if (&other == this) return;
  CKVGeGCodeSet copy;
  for (const Owned<IKVGeGCode>& e : other.elements) {
    Owned<IKVGeGCode> element(KV::db::NewGCodeElement(e->GetType()));
    if (!element) continue;
    element->CloneFrom(e.get());
    copy.elements.push_back(std::move(element));
  }
  for (const Owned<IKVGeGFun>& f : other.functions)
    if (IKVGeGFun* function = f->Clone()) copy.functions.emplace_back(function);
  Clear();
  Append(std::move(copy));
}

void CKVGeGCodeSet::Append(CKVGeGCodeSet&& other) {
  for (Owned<IKVGeGCode>& e : other.elements) elements.push_back(std::move(e));
  for (Owned<IKVGeGFun>& f : other.functions) functions.push_back(std::move(f));
  other.elements.clear();
  other.functions.clear();
}
