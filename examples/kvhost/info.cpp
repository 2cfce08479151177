// kvhost info FILE: the layers and the entities of a document, one entity a
// line (class, id, layer code, box), the count per class and the drawing's
// bounds in millimetres.
#include <cstdio>
#include <map>
#include <string>

#include "kvcore.h"
#include "kvhost_document.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

// Prints a document as plain text lines: its layers, its entities with group members below them,
// the totals per class and the overall bounds. Run walks the tables and PrintEntity descends into
// groups, with Box and LayerCode turning what may be absent into "-". Box takes over the bound it
// is given and releases it, so a caller must not use that pointer afterwards.
std::string Box(IKVBound* box) {
  if (box == nullptr) return "-";
  char text[128];
  std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", box->GetXMin(), box->GetYMin(),
                box->GetXMax(), box->GetYMax());
  box->Release();
  return text;
}

std::string LayerCode(IKVDbEntity* entity) {
  IKVLayer* layer = entity->GetLayer();
  return layer != nullptr ? std::to_string(layer->GetLayerCode()) : std::string("-");
}

// Calls itself for group members, so nested groups are listed as well. Members at any depth get
// the same two-space indent.
void PrintEntity(IKVDbEntity* entity, long id, const char* indent) {
  // The temporary strings live until printf returns, which keeps both c_str() pointers valid.
  std::printf("%s%s %ld %s %s\n", indent, entity->GetClassNameA(), id, LayerCode(entity).c_str(),
              Box(entity->GetBound()).c_str());
  if (IKVDbGroup* group = KV::db::AsGroup(entity)) {
    for (long i = 0; i < group->GetCount(); ++i) {
      if (IKVDbEntity* member = group->GetElement(i)) PrintEntity(member, group->GetID(i), "  ");
    }
  }
}

int Run(int, char** argv) {
  DocumentSession session;
  if (!session.Open(argv[0])) return 1;
  IKVDatabase* database = session.Document()->GetDatabase();
  IKVLayerTable* layers = database->GetLayerTable();
  IKVLayer* current = layers->GetCurrentLayer();
  std::printf("file: %s\nlayers: %ld\n", argv[0], layers->GetCount());
  for (long i = 0; i < layers->GetCount(); ++i) {
    IKVLayer* layer = layers->GetLayer(i);
    std::printf("layer %ld type %d%s%s\n", layer->GetLayerCode(), static_cast<int>(layer->GetLayerType()),
                layer->GetIsVisible() ? "" : " hidden", layer == current ? " current" : "");
  }
  IKVSystemTable* drawing = database->GetSystemTable();
  std::printf("entities: %ld\n", drawing->GetCount());
  std::map<std::string, long> perClass;
  for (long i = 0; i < drawing->GetCount(); ++i) {
    IKVDbEntity* entity = drawing->GetEntity(i);
    // An empty slot is skipped, so the class counts can add up to less than the entities line
    // above them.
    if (entity == nullptr) continue;
    PrintEntity(entity, drawing->GetID(i), "");
    // Only top-level entities are counted: a group of two curves adds one to its own class and
    // nothing for the curves.
    ++perClass[entity->GetClassNameA()];
  }
  for (const auto& [name, count] : perClass) std::printf("count %s %ld\n", name.c_str(), count);
  std::printf("bounds: %s\n", Box(database->GetBound()).c_str());
  return 0;
}

}  // namespace

KVHOST_VERB("info", "info FILE", 1, 1, Run);

}  // namespace kvhost
