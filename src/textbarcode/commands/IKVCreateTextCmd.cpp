/*
 * Defines the text tool's facade, which forwards to CKVCreateTextCmd.
 */
#include "textbarcode/commands/IKVCreateTextCmd.h"

#include "textbarcode/commands/CKVCreateTextCmd.h"

KV_CREATETOOL_DEFINE(IKVCreateTextCmd, CKVCreateTextCmd)
