/*
 * Checks that the factory makes an empty object for each listed 3D code, with the matching code,
 * class name and size of its written record.
 */
#include <gtest/gtest.h>

#include <string>

#include "geometry/KVGe3DTestSupport.h"
#include "geometry/core/IKVGeEntity.h"

TEST(KVGe3DFactoryTest, CreatesTheEmpty3DClasses) {
  struct Case {
    IKVGeEntity::KVGEOTYPE type;
    const char* name;
    size_t recordSize;
  } cases[] = {
      {IKVGeEntity::KVGE3DPOINT, "IKVGe3DPoint", 26},
      {IKVGeEntity::KVGE3DPOLYLINE, "IKVGe3DPolyline", 53},
      {IKVGeEntity::KVGE3DSURFACE, "IKVGe3DSurface", 53},
      {IKVGeEntity::KVGE3DBEZIER, "IKVGe3DBezier", 53},
  };
  for (const Case& c : cases) {
    ge3dtest::Owned<IKVGeEntity> made(KV::CreateGeometry(c.type));
    ASSERT_TRUE(made) << c.name;
    EXPECT_EQ(made->GetType(), c.type);
    EXPECT_EQ(std::string(made->GetClassNameA()), c.name);
    // The raw pointer must be the object's own address, since callers cast it back from an untyped
    // pointer.
    EXPECT_EQ(made->GetRawObject(), made.get());
    const auto bytes = kvtest::WriteBytes([&](IKVStream* s) { made->Write(s); });
    EXPECT_EQ(bytes.size(), c.recordSize) << c.name;
  }
}
