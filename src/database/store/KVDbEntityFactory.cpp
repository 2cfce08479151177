/*
 * Turns a stored class name into a new entity. A fixed table is searched in order and the first
 * matching row's maker runs; when it has none or yields null, or no row matches, the name goes to
 * the plug-in hook. The table, manager, hook and curve class name are process-wide, so they have
 * to be set before the names that depend on them are looked up.
 */
#include "database/store/KVDbEntityFactory.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "database/entities/IKVDbCurve.h"
#include "database/entities/IKVDbImage.h"
#include "database/entities/IKVDbMultiCurve.h"
#include "database/entities/IKVDbPoint.h"
#include "database/entities3d/IKVDb3DBezier.h"
#include "database/entities3d/IKVDb3DPoint.h"
#include "database/entities3d/IKVDb3DPolyline.h"
#include "database/entities3d/IKVDb3DSurface.h"
#include "database/entities3d/IKVDb3DToolPath.h"
#include "database/gcode/IKVDbGCode.h"
#include "database/store/IKVDbGroup.h"

namespace {

using KV::db::EntityMaker;

template <class Entity>
IKVDbEntity* Make(IKVDatabase*) {
  // Yields null instead of throwing when the allocation fails, which sends the lookup on to the
  // plug-ins.
  return new (std::nothrow) Entity();
}

IKVDbEntity* MakeGroup(IKVDatabase* database) {
  auto* group = new (std::nothrow) IKVDbGroup();
  // A group finds members by id through the database, so it is set before the caller reads a
  // record into the group.
  if (group) group->SetRefDatabase(database);
  return group;
}

struct EntityClassRow {
  const char* name;
  IKVDbEntity::KVDBTYPE type;
  EntityMaker make;  // null until the class registers itself
};

// The built-in classes in the order the factory compares them; a row without
// a make function belongs to a class that registers it.
EntityClassRow g_rows[] = {
    {"IKVDbCurve", IKVDbEntity::KVDBCURVE, &Make<IKVDbCurve>},
    {"IKVDbImage", IKVDbEntity::KVDBIMAGE, &Make<IKVDbImage>},
    {"IKVDbMultiCurve", IKVDbEntity::KVDBMULTICURVE, &Make<IKVDbMultiCurve>},
    {"IKVDbPoint", IKVDbEntity::KVDBPOINT, &Make<IKVDbPoint>},
    {"IKVDbText", IKVDbEntity::KVDBTEXT, nullptr},
    {"IKVDb1DBarcode", IKVDbEntity::KVDBBARCODE, nullptr},
    {"IKVDb2DBarcode", IKVDbEntity::KVDBBARCODE, nullptr},
    {"IKVDbGCode", IKVDbEntity::KVDBGCODE, &Make<IKVDbGCode>},
    {"IKVDb3DPoint", IKVDbEntity::KVDB3DPOINT, &Make<IKVDb3DPoint>},
    {"IKVDb3DPolyline", IKVDbEntity::KVDB3DPOLYLINE, &Make<IKVDb3DPolyline>},
    {"IKVDb3DBezier", IKVDbEntity::KVDB3DBEZIER, &Make<IKVDb3DBezier>},
    {"IKVDb3DSurface", IKVDbEntity::KVDB3DSURFACE, &Make<IKVDb3DSurface>},
    {"IKVDb3DToolPath", IKVDbEntity::KVDB3DTOOLPATH, &Make<IKVDb3DToolPath>},
    {"IKVDbGroup", IKVDbEntity::KVDBGROUP, &MakeGroup},
};

IKVExtendObjectDllManager* g_manager = nullptr;
KV::db::ExtendObjectCreateHook g_createHook = nullptr;
constexpr size_t kCurveClassNameSize = 256;
char g_curveClassName[kCurveClassNameSize] = {};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-blind over the stored name's length: a prefix of a built-in name
// matches it, a longer name never does.
bool MatchesStoredName(const char* stored, const char* builtIn) {
  // The name "ikvdb3d" ends after seven matching characters and so matches IKVDb3DPoint, the first
  // row with that prefix; "IKVDbPoints" fails where the built-in name ends.
  for (; *stored != '\0'; ++stored, ++builtIn)
    if (*builtIn == '\0' || LowerAscii(*stored) != LowerAscii(*builtIn)) return false;
  return true;
}

IKVDbEntity* AskPlugins(const char* className) {
  if (g_manager == nullptr || g_createHook == nullptr) return nullptr;
  return g_createHook(g_manager, className);
}

}  // namespace

namespace KV {

IKVDbEntity* CreateDbEntityByClassName(IKVDatabase* database, const char* className) {
  if (className == nullptr) return nullptr;
  for (const EntityClassRow& row : g_rows) {
    if (!MatchesStoredName(className, row.name)) continue;
    if (row.make != nullptr)
      if (IKVDbEntity* entity = row.make(database)) return entity;
    // Later rows are not tried after a match, so a row still without a maker, such as IKVDbText
    // before registration, leaves the name to the plug-ins.
    break;
  }
  return AskPlugins(className);
}

void SetGlobalExtendObjectDllManager(IKVExtendObjectDllManager* manager) { g_manager = manager; }

void SetGlobalExternDbCurveClassName(const char* className) {
  if (className == nullptr) className = "";
  // Stops at 255 characters, which leaves the last of the 256 bytes for the terminator.
  const size_t n = strnlen(className, kCurveClassNameSize - 1);
  std::memcpy(g_curveClassName, className, n);
  g_curveClassName[n] = '\0';
}

// A plug-in answer that is no curve entity is not taken.
IKVDbCurve* CreateDbCurveElement() {
  if (IKVDbEntity* entity = AskPlugins(g_curveClassName)) {
    if (auto* curve = dynamic_cast<IKVDbCurve*>(entity)) return curve;
    // The rejected entity is not handed on, so it is released here before a plain curve replaces
    // it.
    entity->Release();
  }
  return new IKVDbCurve();
}

}  // namespace KV

namespace KV::db {

bool RegisterEntityClass(const char* className, EntityMaker make) {
  if (className == nullptr) return false;
  for (EntityClassRow& row : g_rows) {
    // Unlike the lookup, this wants the exact name, case included, so a prefix cannot overwrite a
    // class's maker. A second registration replaces the first, and a null maker empties the row.
    if (std::strcmp(row.name, className) == 0) {
      row.make = make;
      return true;
    }
  }
  return false;
}

void SetExtendObjectCreateHook(ExtendObjectCreateHook hook) { g_createHook = hook; }

IKVExtendObjectDllManager* GetGlobalExtendObjectDllManager() { return g_manager; }

}  // namespace KV::db
