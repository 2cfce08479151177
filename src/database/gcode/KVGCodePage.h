#pragma once
// The property page of the G-code entity lives in a layer that knows
// documents (undo, element events, the view); that layer installs the maker
// once. Without one the page does nothing.
class IKVDbGCode;
class IKVPropertyEdit;

namespace KV::db {

// A new page for entity, owned by the entity.
using GCodePageMaker = IKVPropertyEdit* (*)(IKVDbGCode* entity);
void SetGCodePageMaker(GCodePageMaker make);
GCodePageMaker GetGCodePageMaker();

}  // namespace KV::db
