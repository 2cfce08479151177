/*
 * Keeps a display alive while a mouse gesture is drawing on it. A GestureScope records the display
 * in a per-thread record, the display's Release asks DeferReleaseDuringGesture, and the scope's
 * destructor carries out a release that was put off. All of this works only within one thread,
 * because another thread sees its own empty record.
 */
#include "display/KVGesture.h"

#include "display/IKVDisplay.h"

namespace KV::disp {

namespace {

// State of the thread's gesture; releaseAsked has meaning only while running is true.
struct Gesture {
  IKVDisplay* display = nullptr;
  bool running = false;
  bool releaseAsked = false;
};

// Gestures run on the user-interface thread; each thread has its own.
thread_local Gesture t_gesture;

}  // namespace

// A nested scope or a null display leaves running_ false, so the caller has to test IsRunning
// before it starts its loop. The outer gesture's record stays untouched.
GestureScope::GestureScope(IKVDisplay* display) {
  if (t_gesture.running || !display) return;
  t_gesture = Gesture{display, true, false};
  running_ = true;
}

GestureScope::~GestureScope() {
  if (!running_) return;
  const Gesture ended = t_gesture;
  // Must be cleared before Release is called. Otherwise the display would find its gesture still
  // running, defer once more and not be deleted.
  t_gesture = Gesture{};
  if (ended.releaseAsked) ended.display->Release();
}

// Meant for the gesture's loop to test after dispatching messages; a scope that did not start the
// gesture answers false.
bool GestureScope::IsDisplayReleased() const { return running_ && t_gesture.releaseAsked; }

// Only the display of the running gesture is held back; another display gets false and is deleted
// at once. Repeated requests set the same flag, so the end of the gesture still makes a single
// Release call.
bool DeferReleaseDuringGesture(IKVDisplay* display) {
  if (!t_gesture.running || t_gesture.display != display) return false;
  t_gesture.releaseAsked = true;
  return true;
}

}  // namespace KV::disp
