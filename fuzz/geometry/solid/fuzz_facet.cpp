// The facet text file, read through the reader's stream entry point and
// compared with the tests' oracle of its grammar, then handed to a surface
// the way LoadFile does.
#include <cstdint>
#include <string>
#include <vector>

#include "KVFuzzSupport.h"
#include "geometry/solid/CKVGe3DFacetReader.h"
#include "geometry/curves/IKV3DBound.h"
#include "geometry/solid/IKVGe3DSurface.h"
#include "geometry/core/KVGeOwned.h"
#include "geometry/solid/KVFacetReaderOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::InputStream in(data, size);
  if (!in.Ok()) return 0;
  std::vector<KVGeTriangleGrid> facets;
  if (!CKVGe3DFacetReader::ReadStream(in.File(), facets)) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kvfuzz::Check(facettest::FacetDifference(facettest::OracleFacetReader::Read(bytes), facets).empty(),
                "the facets are the oracle's");
  KV::geom::Owned<IKVGe3DSurface> surface(new IKVGe3DSurface());
  for (const KVGeTriangleGrid& f : facets) surface->Add(f);
  KV::geom::Owned<IKV3DBound> box(surface->Get3DBound());
  surface->Move(1.0, 2.0);
  kvfuzz::OutputStream out;
  kvfuzz::Check(surface->Write(out.Stream()), "a surface of read facets writes");
  return 0;
}
