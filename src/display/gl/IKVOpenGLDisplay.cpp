/*
 * The facade creates its implementation with itself and destroys it here, where CKVOpenGLDisplay
 * is complete.
 */
#include "display/gl/IKVOpenGLDisplay.h"

#include "display/gl/CKVOpenGLDisplay.h"

IKVOpenGLDisplay::IKVOpenGLDisplay() : impl_(std::make_unique<CKVOpenGLDisplay>()) {}
IKVOpenGLDisplay::~IKVOpenGLDisplay() = default;

KV_DISPLAY_DEFINE(IKVOpenGLDisplay, KVOPENGLDISPLAY);
