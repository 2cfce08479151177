// Document files: whatever the bytes, opening them must fail cleanly or give
// a document that saves, whose saved file opens again and saves the same
// bytes. A document that opens is also asked for its bounds and hit tests.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "KVFuzzSupport.h"
#include "database/base/KVDbBase.h"
#include "database/entity/IKVDbEntity.h"
#include "database/store/IKVDatabase.h"
#include "database/store/IKVSystemTable.h"
#include "display/view/IKVView.h"
#include "document/doc/IKVDocument.h"
#include "document/selection/IKVSelection.h"
#include "geometry/curves/IKVBound.h"

namespace {

// The whole file in one read.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (error || !file) return bytes;
  bytes.resize(static_cast<size_t>(size));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  return bytes;
}

void Exercise(IKVDocument& document) {
  IKVDatabase* database = document.GetDatabase();
  KV::db::Owned<IKVBound> box(database->GetBound());
  IKVSystemTable* drawing = database->GetSystemTable();
  IKVSelection* selection = document.GetView()->GetSelection();
  for (long i = 0; i < drawing->GetCount() && i < 64; ++i) selection->Add(drawing->GetID(i));
  KV::db::Owned<IKVBound> selected(selection->GetBound());
  selection->HitTest(0.5, 0.5, 1.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = kvfuzz::WriteTempFile("in.kvp", data, size);
  const std::string out = kvfuzz::TempFolder() + "out.kvp";
  const std::string again = kvfuzz::TempFolder() + "again.kvp";
  IKVDocument document;
  if (!document.OpenDocument(in.c_str())) return 0;
  Exercise(document);
  kvfuzz::Check(document.SaveDocument(out.c_str()), "an opened document saves");
  IKVDocument reopened;
  kvfuzz::Check(reopened.OpenDocument(out.c_str()), "a saved document opens");
  kvfuzz::Check(reopened.SaveDocument(again.c_str()), "a reopened document saves");
  kvfuzz::Check(ReadAll(out) == ReadAll(again), "saving is stable");
  return 0;
}
