/*
 * Gives tools an empty WM_COMMAND handler, so overriding it is optional.
 */
#include "document/command/IKVTool.h"

void IKVTool::OnCommand(unsigned long, long) {}
