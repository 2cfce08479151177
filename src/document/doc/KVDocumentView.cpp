/*
 * Holds the one view factory; a later SetViewFactory call replaces the earlier one.
 */
#include "document/doc/KVDocumentView.h"

namespace KV::doc {
namespace {

ViewFactory g_factory = nullptr;

}  // namespace

void SetViewFactory(ViewFactory factory) { g_factory = factory; }

ViewFactory GetViewFactory() { return g_factory; }

}  // namespace KV::doc
