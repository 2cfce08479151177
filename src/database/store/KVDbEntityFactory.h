#pragma once
// The entity factory: a stored class name back into a new, empty entity;
// names that no built-in class bears go to the plug-in libraries. Also the
// plug-in class that stands in for the plain curve entity.
#include "platform/KVExport.h"

class IKVDatabase;
class IKVDbCurve;
class IKVDbEntity;
class IKVExtendObjectDllManager;

namespace KV {

// The name is compared without regard to case over its own length with the
// built-in names in their fixed order; a new group gets the database.
// Null when nothing answers.
KV_API IKVDbEntity* CreateDbEntityByClassName(IKVDatabase* database, const char* className);
// Not owned; null (the start) asks no plug-in.
KV_API void SetGlobalExtendObjectDllManager(IKVExtendObjectDllManager* manager);
// At most 255 characters are kept.
KV_API void SetGlobalExternDbCurveClassName(const char* className);
// The plug-in curve class when one answers, else a plain IKVDbCurve.
KV_API IKVDbCurve* CreateDbCurveElement();

}  // namespace KV

namespace KV::db {

using EntityMaker = IKVDbEntity* (*)(IKVDatabase* database);
// Fills the row of a built-in name whose class lives in a higher layer (text,
// barcodes); false for a name the table does not have.
bool RegisterEntityClass(const char* className, EntityMaker make);

// How the factory asks the plug-in manager (installed by the plug-in manager,
// which lives in a higher layer).
using ExtendObjectCreateHook = IKVDbEntity* (*)(IKVExtendObjectDllManager* manager,
                                                const char* className);
void SetExtendObjectCreateHook(ExtendObjectCreateHook hook);
IKVExtendObjectDllManager* GetGlobalExtendObjectDllManager();

}  // namespace KV::db
