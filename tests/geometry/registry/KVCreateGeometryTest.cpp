/*
 * Checks the geometry factory from its codes: unknown codes give null, plane codes give an empty
 * object that knows its code, name and record size. It also checks that reading and writing report
 * a stream failure to the caller.
 */
#include <gtest/gtest.h>

#include "geometry/GeometryTestSupport.h"
#include "geometry/curves/IKVGeCompositeCurve.h"
#include "foundation/stream/IKVStream.h"

using getest::Owned;

TEST(KVCreateGeometry, CodesWithoutAClassGiveNull) {
  // The list mixes gaps between valid codes with values outside their range, including a negative
  // one.
  for (int code : {0, 7, 8, 12, 100, -1}) {
    EXPECT_EQ(KV::CreateGeometry(static_cast<IKVGeEntity::KVGEOTYPE>(code)), nullptr) << code;
  }
}

TEST(KVCreateGeometry, PlaneClassesStartEmpty) {
  struct Case {
    IKVGeEntity::KVGEOTYPE code;
    const char* name;
    size_t recordSize;
  } cases[] = {
      {IKVGeEntity::KVGEPOINT, "IKVGePoint", 16},
      {IKVGeEntity::KVGEPOLYLINE, "IKVGePolyline", 37},
      {IKVGeEntity::KVGECIRCARC, "IKVGeCircArc", 82},
      {IKVGeEntity::KVGECOMPOSITECURVE, "IKVGeCompositeCurve", 5},
  };
  for (const Case& c : cases) {
    Owned<IKVGeEntity> made(KV::CreateGeometry(c.code));
    ASSERT_TRUE(made) << c.name;
    EXPECT_EQ(made->GetType(), c.code);
    EXPECT_STREQ(made->GetClassNameA(), c.name);
    EXPECT_EQ(getest::RecordOf(made.get()).size(), c.recordSize);
  }
  // The sizes above come from empty objects; for the composite, the count confirms that it holds
  // no pieces.
  Owned<IKVGeEntity> chain(KV::CreateGeometry(IKVGeEntity::KVGECOMPOSITECURVE));
  EXPECT_EQ(static_cast<IKVGeCompositeCurve*>(chain->GetRawObject())->GetCount(), 0);
}

// A stream that cannot take the bytes makes Write answer false.
TEST(KVCreateGeometry, WriteAnswersTheStreamsResult) {
  for (auto code : {IKVGeEntity::KVGEPOINT, IKVGeEntity::KVGEPOLYLINE, IKVGeEntity::KVGECIRCARC,
                    IKVGeEntity::KVGECOMPOSITECURVE}) {
    Owned<IKVGeEntity> made(KV::CreateGeometry(code));
    IKVStream closed;  // no file behind it
    EXPECT_FALSE(made->Write(&closed)) << code;
    EXPECT_FALSE(made->Read(&closed)) << code;
  }
  // The bound class is not made by the factory, so its stream results are checked separately.
  IKVBound box;
  IKVStream closed;
  EXPECT_FALSE(box.Write(&closed));
  EXPECT_FALSE(box.Read(&closed));
}
