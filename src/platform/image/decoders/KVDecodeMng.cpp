// MNG and JNG files through libmng: the first frame, 24-bit colour with
// alpha composited over white. The library's allocations share one budget
// per picture.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <libmng.h>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/image/decoders/KVDecoders.h"

namespace kvp {

namespace {

// State of one decode, reached from the callbacks through libmng's user data. Read moves at
// through the data, Header sets the size and creates canvas, and Line hands out pointers into it.
struct Session {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> canvas;  // RGBA rows, top first
  bool refused = false;
};

// Bytes libmng may still allocate for the picture being decoded.
thread_local int64_t budget = 0;
// Blocks libmng holds; some of its error paths forget theirs, so what is left
// after the cleanup is freed by the decoder.
thread_local std::unordered_set<mng_ptr> live;

// libmng expects zeroed memory, hence calloc. A request above the remaining budget returns null,
// which the library treats as being out of memory.
mng_ptr MNG_DECL Allocate(mng_size_t bytes) {
  if (static_cast<int64_t>(bytes) > budget) return nullptr;
  mng_ptr p = std::calloc(1, bytes);
  if (p == nullptr) return nullptr;
  budget -= static_cast<int64_t>(bytes);
  live.insert(p);
  return p;
}
// Blocks not in live, null among them, are ignored, so neither the heap nor the budget is changed
// for them.
void MNG_DECL Free(mng_ptr p, mng_size_t bytes) {
  if (live.erase(p) == 0) return;
  budget += static_cast<int64_t>(bytes);
  std::free(p);
}

// Leaves budget as it is; DecodeMng sets it anew at the start of each picture.
void FreeForgottenBlocks() {
  for (mng_ptr p : live) std::free(p);
  live.clear();
}

Session& Of(mng_handle h) { return *static_cast<Session*>(mng_get_userdata(h)); }

mng_bool MNG_DECL Open(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL Close(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL Read(mng_handle h, mng_ptr buffer, mng_uint32 n, mng_uint32p read) {
  Session& s = Of(h);
  // Near the end fewer bytes are delivered than asked for: with 30 left, a request for 100 gets 30
  // and the next one 0. libmng sees the end from the count, not from the return value.
  const size_t count = std::min<size_t>(n, s.size - s.at);
  std::memcpy(buffer, s.data + s.at, count);
  s.at += count;
  *read = static_cast<mng_uint32>(count);
  return MNG_TRUE;
}
// Called once the size is known. The canvas starts as opaque white, so areas the frame does not
// draw stay white. A refused size is also recorded in the session, where DecodeMng checks it.
mng_bool MNG_DECL Header(mng_handle h, mng_uint32 width, mng_uint32 height) {
  Session& s = Of(h);
  if (!ImageSizeAllowed(width, height)) {
    s.refused = true;
    return MNG_FALSE;
  }
  s.width = width;
  s.height = height;
  s.canvas.assign(size_t{width} * height * 4, 255);
  return MNG_TRUE;
}
// Rows are width * 4 bytes apart, which must match the MNG_CANVAS_RGBA8 style set in DecodeMng.
mng_ptr MNG_DECL Line(mng_handle h, mng_uint32 line) {
  Session& s = Of(h);
  if (line >= s.height) return nullptr;
  return s.canvas.data() + size_t{line} * s.width * 4;
}
mng_bool MNG_DECL Refresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) {
  return MNG_TRUE;
}
// Time stands still and Timer accepts any delay without waiting, so mng_readdisplay comes back as
// soon as a frame asks for a pause.
mng_uint32 MNG_DECL Ticks(mng_handle) { return 0; }
mng_bool MNG_DECL Timer(mng_handle, mng_uint32) { return MNG_TRUE; }
mng_bool MNG_DECL OnError(mng_handle, mng_int32, mng_int8, mng_chunkid, mng_uint32, mng_int32,
                          mng_int32, mng_pchar) {
  return MNG_FALSE;
}

}  // namespace

bool DecodeMng(const uint8_t* data, size_t size, KVImageBuffer& out) {
  static const uint8_t kMng[8] = {0x8A, 'M', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const uint8_t kJng[8] = {0x8B, 'J', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || (std::memcmp(data, kMng, 8) != 0 && std::memcmp(data, kJng, 8) != 0))
    return false;
  Session session;
  session.data = data;
  session.size = size;
  // budget and live belong to the thread, not to the session, so both are reset before
  // mng_initialize makes its first allocation.
  budget = kMaxImageBytes * 2;
  FreeForgottenBlocks();
  mng_handle h = mng_initialize(&session, Allocate, Free, MNG_NULL);
  if (!h) return false;
  bool ok = mng_setcb_openstream(h, Open) == MNG_NOERROR &&
            mng_setcb_closestream(h, Close) == MNG_NOERROR &&
            mng_setcb_readdata(h, Read) == MNG_NOERROR &&
            mng_setcb_processheader(h, Header) == MNG_NOERROR &&
            mng_setcb_getcanvasline(h, Line) == MNG_NOERROR &&
            mng_setcb_refresh(h, Refresh) == MNG_NOERROR &&
            mng_setcb_gettickcount(h, Ticks) == MNG_NOERROR &&
            mng_setcb_settimer(h, Timer) == MNG_NOERROR &&
            mng_setcb_errorproc(h, OnError) == MNG_NOERROR &&
            mng_set_canvasstyle(h, MNG_CANVAS_RGBA8) == MNG_NOERROR;
  if (ok) {
    const mng_retcode result = mng_readdisplay(h);
    // MNG_NEEDTIMERWAIT counts as success: it means that a frame is drawn and an animation would
    // go on later. An empty canvas means that Header never accepted a size.
    ok = (result == MNG_NOERROR || result == MNG_NEEDTIMERWAIT) && !session.refused &&
         !session.canvas.empty();
  }
  // mng_cleanup still uses the library's blocks, so the remaining ones may be freed only after it.
  // The canvas belongs to session and outlives both calls.
  mng_cleanup(&h);
  FreeForgottenBlocks();
  KVImageBuffer image;
  if (!ok || !image.Allocate(static_cast<int32_t>(session.width),
                             static_cast<int32_t>(session.height), 24))
    return false;
  for (uint32_t y = 0; y < session.height; ++y)
    PutSamples(image, static_cast<int32_t>(y), session.canvas.data() + size_t{y} * session.width * 4, 4);
  out = std::move(image);
  return true;
}

}  // namespace kvp
