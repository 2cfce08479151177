// kvhost sort FILE [--corner N] [--serpentine] [--inner-first]: the
// machining order of a document's entities, one line each (position, entity
// id, box centre), and last the rapid travel from (0, 0) through the entity
// centres in the input order and in the sorted order.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kvcore.h"
#include "kvhost_document.h"
#include "kvhost_verbs.h"

namespace kvhost {

namespace {

struct Options {
  short corner = 0;
  bool serpentine = false;
  bool innerFirst = false;
};

// Accepts a whole decimal number from 0 to 3 and leaves corner untouched otherwise.
bool ParseCorner(const char* text, short& corner) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The end pointer catches text with no digits and text with a tail: "2x" stops at the x and is
  // refused. The range test comes before the cast, so the value fits a short.
  if (end == text || *end != '\0' || value < 0 || value > 3) return false;
  corner = static_cast<short>(value);
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  // Starts at 1 because argv[0] is the document, which Run opens.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--serpentine") == 0) {
      options.serpentine = true;
    } else if (std::strcmp(argv[i], "--inner-first") == 0) {
      options.innerFirst = true;
    } else if (std::strcmp(argv[i], "--corner") == 0 && i + 1 < argc) {
      // A --corner with nothing after it fails the i + 1 < argc test and ends in the refusing
      // branch below.
      if (!ParseCorner(argv[++i], options.corner)) return false;
    } else {
      return false;
    }
  }
  return true;
}

struct Item {
  long id = 0;
  KVGePoint centre;
};

// From (0, 0) through the centres in the given order.
double Travel(const std::vector<const Item*>& items) {
  // Centres (3, 4) and (3, 10) give 5 + 6 = 11; an empty list gives 0.
  double length = 0.0;
  KVGePoint at;
  for (const Item* item : items) {
    length += std::hypot(item->centre.x - at.x, item->centre.y - at.y);
    at = item->centre;
  }
  return length;
}

int Run(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return kBadUsage;
  DocumentSession session;
  if (!session.Open(argv[0])) return 1;
  IKVSystemTable* drawing = session.Document()->GetDatabase()->GetSystemTable();
  std::vector<IKVDbEntity*> entities;
  std::vector<Item> items;
  for (long i = 0; i < drawing->GetCount(); ++i) {
    IKVDbEntity* entity = drawing->GetEntity(i);
    // Skipped slots make the index in items differ from i, so the id is fetched with i here.
    if (entity == nullptr) continue;
    Item item;
    item.id = drawing->GetID(i);
    if (IKVBound* box = entity->GetBound()) {
      // The centre is taken before the box is released; an entity without a box keeps the default
      // centre.
      item.centre = box->GetCenter();
      box->Release();
    }
    // Both vectors grow together, so index k means the same entity in each.
    entities.push_back(entity);
    items.push_back(item);
  }
  std::vector<long> order;
  IKVSortEntityPath sorter;
  sorter.PutStartPosFlag(options.corner);
  sorter.PutRunSDir(options.serpentine);
  sorter.PutFirstInner(options.innerFirst);
  sorter.SortEntityData(entities, order);

  // These pointers stay valid because items no longer grows.
  std::vector<const Item*> input;
  std::vector<const Item*> sorted(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    input.push_back(&items[k]);
    // order[k] is the new position of input k, not the input at position k. With order 2, 0, 1 the
    // inputs come out as 1, 2, 0.
    sorted[static_cast<size_t>(order[k])] = &items[k];
  }
  for (size_t position = 0; position < sorted.size(); ++position) {
    std::printf("%zu %ld %.3f %.3f\n", position, sorted[position]->id, sorted[position]->centre.x,
                sorted[position]->centre.y);
  }
  std::printf("travel: %.3f -> %.3f\n", Travel(input), Travel(sorted));
  return 0;
}

}  // namespace

KVHOST_VERB("sort", "sort FILE [--corner N] [--serpentine] [--inner-first]", 1, 6, Run);

}  // namespace kvhost
