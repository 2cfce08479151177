/*
 * Ties the display a host creates to the CKVWinDisplay it solely owns.
 */
#include "display/gdi/IKVWinDisplay.h"

#include "display/gdi/CKVWinDisplay.h"

IKVWinDisplay::IKVWinDisplay() : impl_(std::make_unique<CKVWinDisplay>()) {}
IKVWinDisplay::~IKVWinDisplay() = default;

KV_DISPLAY_DEFINE(IKVWinDisplay, KVWINDISPLAY);
