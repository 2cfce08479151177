/*
 * Defines the 2D barcode tool's facade, which forwards to CKVCreate2DBarCodeCmd.
 */
#include "textbarcode/commands/IKVCreate2DBarCodeCmd.h"

#include "textbarcode/commands/CKVCreate2DBarCodeCmd.h"

KV_CREATETOOL_DEFINE(IKVCreate2DBarCodeCmd, CKVCreate2DBarCodeCmd)
