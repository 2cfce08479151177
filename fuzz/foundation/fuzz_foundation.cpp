// Foundation records: the first byte picks the class (symbol, attribute,
// binary attribute, integer list, number list), the rest is the record. A
// record that reads must write, and its written form must read back to the
// same bytes.
#include <cstdint>
#include <memory>
#include <vector>

#include "KVFuzzSupport.h"
#include "foundation/attributes/IKVAttribute.h"
#include "foundation/attributes/IKVBinAttribute.h"
#include "foundation/lists/IKVSetDouble.h"
#include "foundation/lists/IKVSetLong.h"
#include "foundation/symbol/IKVSymbol.h"

namespace {

template <class T>
struct Releaser {
  void operator()(T* p) const {
    if (p) p->Release();
  }
};
template <class T>
using Owned = std::unique_ptr<T, Releaser<T>>;

template <class T>
std::vector<uint8_t> Written(const T& record, bool& ok) {
  kvfuzz::OutputStream out;
  ok = out.Ok() && record.Write(out.Stream());
  return out.Bytes();
}

// Reads the entries back through the accessors, into small buffers so that
// the cutting is exercised too; the texts found are looked up again.
void Query(const IKVSymbol&) {}
void Query(const IKVAttribute& a) {
  char section[8], key[8], value[8];
  for (long i = -1; i <= a.GetCount(); ++i) {
    if (a.GetAt(i, section, sizeof section, key, sizeof key, value, sizeof value)) {
      a.Get(section, key, "d", value, sizeof value);
    }
  }
}
void Query(const IKVBinAttribute& a) {
  char section[8], key[8];
  unsigned char data[8];
  for (long i = -1; i <= a.GetCount(); ++i) {
    unsigned long length = 0;
    if (a.GetAt(i, section, sizeof section, key, sizeof key, data, sizeof data, length)) {
      a.Get(section, key, data, sizeof data, length);
    }
  }
}
void Query(const IKVSetLong& set) {
  for (long i = -1; i <= set.GetCount(); ++i) set.Find(set.GetAt(i));
}
void Query(const IKVSetDouble& set) {
  for (long i = -1; i <= set.GetCount(); ++i) set.GetAt(i);
}

template <class T>
void Run(const uint8_t* data, size_t size) {
  Owned<T> record(new T());
  kvfuzz::InputStream in(data, size);
  if (!in.Ok()) return;
  const bool read = record->Read(in.Stream());
  Query(*record);
  Owned<T> copy(record->Clone());
  bool wrote = false;
  const std::vector<uint8_t> first = Written(*record, wrote);
  if (!read) return;
  kvfuzz::Check(wrote, "a record that reads writes");
  kvfuzz::Check(copy != nullptr, "a record clones");
  const std::vector<uint8_t> cloned = Written(*copy, wrote);
  kvfuzz::Check(wrote && cloned == first, "a clone writes the same bytes");
  Owned<T> again(new T());
  kvfuzz::InputStream back(first.data(), first.size());
  kvfuzz::Check(again->Read(back.Stream()), "a written record reads back");
  const std::vector<uint8_t> second = Written(*again, wrote);
  kvfuzz::Check(wrote && second == first, "a record read back writes the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 5) {
    case 0: Run<IKVSymbol>(rest, n); break;
    case 1: Run<IKVAttribute>(rest, n); break;
    case 2: Run<IKVBinAttribute>(rest, n); break;
    case 3: Run<IKVSetLong>(rest, n); break;
    default: Run<IKVSetDouble>(rest, n); break;
  }
  return 0;
}
