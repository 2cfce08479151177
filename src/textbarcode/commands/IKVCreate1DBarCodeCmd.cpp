/*
 * Defines the 1D barcode tool's facade, which forwards to CKVCreate1DBarCodeCmd.
 */
#include "textbarcode/commands/IKVCreate1DBarCodeCmd.h"

#include "textbarcode/commands/CKVCreate1DBarCodeCmd.h"

KV_CREATETOOL_DEFINE(IKVCreate1DBarCodeCmd, CKVCreate1DBarCodeCmd)
