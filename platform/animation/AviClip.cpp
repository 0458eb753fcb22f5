/*
 * Decodes an AVI file held in memory into a list of images and a frame interval. parse() checks
 * the RIFF header, then walk() and handleChunk() call each other down the nested lists and gather
 * the headers, the first video stream's format and the undecoded frame chunks in one State. Only
 * after that are the frames decoded, in file order, because an RLE8 frame or an empty chunk builds
 * on the one before. The gathered chunks point into the caller's bytes, so these must stay alive
 * until parse() returns.
 */
#include "platform/animation/AviClip.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Packs four letters with the first in the lowest byte, as Span::u32 reads them from the file, so
// the two compare directly: "RIFF" gives 0x46464952. The array of 5 is the four letters and the
// terminator.
constexpr uint32_t fourcc(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

// A bounds-checked view of part of the file.
struct Span {
  const uint8_t* p = nullptr;
  qint64 n = 0;

  // Compares len with what remains after off instead of adding the two, so large values cannot
  // overflow. u32, u16 and sub check nothing themselves: call this first.
  bool has(qint64 off, qint64 len) const { return off >= 0 && len >= 0 && off <= n && len <= n - off; }
  uint32_t u32(qint64 off) const {
    return uint32_t(p[off]) | uint32_t(p[off + 1]) << 8 | uint32_t(p[off + 2]) << 16 |
           uint32_t(p[off + 3]) << 24;
  }
  uint16_t u16(qint64 off) const { return uint16_t(p[off] | p[off + 1] << 8); }
  Span sub(qint64 off, qint64 len) const { return Span{p + off, len}; }
};

enum Compression : uint32_t { kRgb = 0, kRle8 = 1 };

struct Format {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kRgb;
  QVector<QRgb> palette;
};

// Shared by all levels of the walk. The first video stream header and its first format win; once
// failed is set, every walk loop stops and parse() gives no clip.
struct State {
  bool haveMain = false;
  uint32_t microSecPerFrame = 0;
  bool inVideoStream = false;  // the strl being read is the first video stream
  bool haveVideo = false;
  uint32_t scale = 0, rate = 0;
  std::optional<Format> format;
  QVector<Span> frameChunks;
  qint64 decodedBytes = 0;
  bool failed = false;
};

bool readFormat(const Span& s, Format& f) {
  if (!s.has(0, 40)) return false;
  const uint32_t biSize = s.u32(0);
  if (biSize < 40 || !s.has(0, biSize)) return false;
  const int32_t w = int32_t(s.u32(4));
  const int32_t h = int32_t(s.u32(8));
  f.bits = s.u16(14);
  f.compression = s.u32(16);
  const uint32_t clrUsed = s.u32(32);
  // A negative height marks rows stored top first and is negated below; INT32_MIN has no positive
  // counterpart in 32 bits.
  if (w <= 0 || h == 0 || h == INT32_MIN) return false;
  f.width = w;
  f.topDown = h < 0;
  f.height = h < 0 ? -h : h;
  if (f.width > AviClip::kMaxSide || f.height > AviClip::kMaxSide) return false;
  if (f.compression == kRgb) {
    if (f.bits != 8 && f.bits != 24 && f.bits != 32) return false;
  } else if (f.compression == kRle8) {
    if (f.bits != 8) return false;
    if (f.topDown) return false;  // RLE bitmaps are always bottom-up
  } else {
    return false;
  }
  if (f.bits == 8) {
    const uint32_t count = clrUsed == 0 ? 256 : clrUsed;
    if (count > 256) return false;
    // Some writers leave the palette short; missing entries stay black.
    f.palette.fill(qRgb(0, 0, 0), 256);
    for (uint32_t i = 0; i < count; ++i) {
      // The palette follows the header at its declared size, which may exceed 40. Each entry is 4
      // bytes: blue, green, red and one unused.
      const qint64 off = qint64(biSize) + 4 * qint64(i);
      if (!s.has(off, 4)) break;
      f.palette[int(i)] = qRgb(s.p[off + 2], s.p[off + 1], s.p[off]);
    }
  }
  return true;
}

void walk(const Span& s, State& st, int depth);

void handleChunk(uint32_t id, const Span& body, State& st, int depth) {
  if (id == fourcc("LIST")) {
    if (!body.has(0, 4) || depth > 8) {
      st.failed = true;
      return;
    }
    const uint32_t type = body.u32(0);
    // Cleared before and after each stream list, so that the strf of a later stream, such as
    // sound, is not taken for the video format. Within a list, strh has to come before strf for
    // the format to be read.
    if (type == fourcc("strl")) st.inVideoStream = false;
    walk(body.sub(4, body.n - 4), st, depth + 1);
    if (type == fourcc("strl")) st.inVideoStream = false;
    return;
  }
  if (id == fourcc("avih")) {
    if (!body.has(0, 40)) {
      st.failed = true;
      return;
    }
    st.haveMain = true;
    st.microSecPerFrame = body.u32(0);
  } else if (id == fourcc("strh")) {
    if (!body.has(0, 28)) {
      st.failed = true;
      return;
    }
    if (body.u32(0) == fourcc("vids") && !st.haveVideo) {
      st.haveVideo = true;
      st.inVideoStream = true;
      st.scale = body.u32(20);
      st.rate = body.u32(24);
    }
  } else if (id == fourcc("strf")) {
    if (st.inVideoStream && !st.format) {
      Format f;
      if (!readFormat(body, f)) {
        st.failed = true;
        return;
      }
      st.format = f;
    }
  } else {
    // Stream 0 frames: "00db" (uncompressed) or "00dc" (compressed).
    const uint32_t twoCc = id >> 16;
    // The id's first two characters, the stream number, lie in its low 16 bits and the chunk kind
    // in the high 16.
    if ((id & 0xFFFF) == (uint32_t('0') | uint32_t('0') << 8) &&
        (twoCc == (uint32_t('d') | uint32_t('b') << 8) || twoCc == (uint32_t('d') | uint32_t('c') << 8))) {
      st.frameChunks.push_back(body);
    }
  }
}

void walk(const Span& s, State& st, int depth) {
  qint64 off = 0;
  while (!st.failed && s.has(off, 8)) {
    const uint32_t id = s.u32(off);
    const uint32_t size = s.u32(off + 4);
    if (!s.has(off + 8, size)) {
      // A clip cut short: read what is there of the last chunk, and stop.
      handleChunk(id, s.sub(off + 8, s.n - off - 8), st, depth);
      return;
    }
    handleChunk(id, s.sub(off + 8, size), st, depth);
    // Chunks start at even offsets, and the padding byte is not counted in size: a body of 5 bytes
    // moves off by 8 + 5 + 1 = 14.
    off += 8 + qint64(size) + (size & 1);
  }
}

bool decodeRgb(const Span& c, const Format& f, QImage& img) {
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which round up to
  // 4 words, or 16 bytes.
  const qint64 stride = ((qint64(f.width) * f.bits + 31) / 32) * 4;
  if (!c.has(0, stride * f.height)) return false;
  for (int y = 0; y < f.height; ++y) {
    const int row = f.topDown ? y : f.height - 1 - y;
    const uint8_t* src = c.p + stride * row;
    if (f.bits == 8) {
      std::memcpy(img.scanLine(y), src, size_t(f.width));
      continue;
    }
    QRgb* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < f.width; ++x) {
      if (f.bits == 24)
        dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
      else
        dst[x] = qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
    }
  }
  return true;
}

// RLE8 draws over the previous frame: skipped pixels keep their colour (frames of a palette keep
// their indexes).
bool decodeRle8(const Span& c, const Format& f, QImage& img) {
  qint64 i = 0;
  int x = 0;
  int y = f.height - 1;  // bottom-up
  // Pixels outside the picture are dropped, but x still moves on, so a run too long for its row
  // does not spill into the next one.
  auto put = [&](uint8_t index) {
    if (x < f.width && y >= 0) img.scanLine(y)[x] = index;
    ++x;
  };
  while (c.has(i, 2)) {
    const uint8_t a = c.p[i], b = c.p[i + 1];
    i += 2;
    // A pair with a nonzero first byte is a run: 3, 7 draws index 7 three times. After a zero, the
    // second byte is a command: 0 ends the row, 1 ends the bitmap, 2 moves the position right and
    // up, and 3 or more is the count of literal indexes that follow.
    if (a > 0) {
      for (int k = 0; k < a; ++k) put(b);
    } else if (b == 0) {
      x = 0;
      --y;
    } else if (b == 1) {
      return true;
    } else if (b == 2) {
      if (!c.has(i, 2)) return false;
      x += c.p[i];
      y -= c.p[i + 1];
      i += 2;
    } else {
      if (!c.has(i, b)) return false;
      for (int k = 0; k < b; ++k) put(c.p[i + k]);
      // Literal runs are padded to an even length: 3 indexes take up 4 bytes.
      i += b + (b & 1);
    }
    if (y < 0) return true;  // past the top: nothing more can be drawn
  }
  return true;  // a missing end-of-bitmap mark is tolerated
}

}  // namespace

std::optional<AviClip> AviClip::parse(const QByteArray& data) {
  const Span file{reinterpret_cast<const uint8_t*>(data.constData()), data.size()};
  if (!file.has(0, 12) || file.u32(0) != fourcc("RIFF") || file.u32(8) != fourcc("AVI ")) return std::nullopt;
  // The RIFF size counts from byte 8 and so includes the 4 bytes of "AVI ", which are taken off
  // again for the walk. A file shorter than it declares is read as far as it goes.
  const qint64 riffSize = std::min<qint64>(file.u32(4), file.n - 8);
  if (riffSize < 4) return std::nullopt;
  State st;
  walk(file.sub(12, riffSize - 4), st, 0);
  if (st.failed || !st.haveMain || !st.format) return std::nullopt;
  const Format& f = *st.format;

  const qint64 frameBytes = qint64(f.width) * f.height * 4;
  // Checked before any frame is decoded. It reckons 4 bytes per pixel for palette frames too, so
  // the limit depends only on picture size and chunk count.
  if (frameBytes * st.frameChunks.size() > kMaxDecodedBytes) return std::nullopt;

  AviClip clip;
  // Frames of a palette stay 8-bit (a quarter of the memory); painting looks their colours up.
  const bool indexed = f.bits == 8;  // RLE8 too
  QImage current(f.width, f.height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
  if (indexed) {
    current.setColorTable(f.palette);
    current.fill(0);
  } else {
    current.fill(qRgb(0, 0, 0));
  }
  for (const Span& c : st.frameChunks) {
    if (c.n == 0) {
      // An empty chunk repeats the previous frame.
      if (!clip.frames.isEmpty()) clip.frames.push_back(clip.frames.back());
      continue;
    }
    // Decoding into a copy gives RLE8 the previous picture to draw over, and keeps a half-drawn
    // frame out of the clip when decoding fails.
    QImage next = current.copy();
    const bool ok = f.compression == kRle8 ? decodeRle8(c, f, next) : decodeRgb(c, f, next);
    if (!ok) break;  // a damaged frame ends the clip where it breaks
    clip.frames.push_back(next);
    current = next;
  }
  if (clip.frames.isEmpty()) return std::nullopt;

  double interval = 0;
  // The stream's rate / scale is frames per second: scale 1 and rate 15 give 66.67 ms, rounded to
  // 67. The main header's time per frame is used only when this gives nothing, and 15 frames per
  // second when both do.
  if (st.scale > 0 && st.rate > 0) interval = 1000.0 * st.scale / st.rate;
  if (interval <= 0 && st.microSecPerFrame > 0) interval = st.microSecPerFrame / 1000.0;
  if (interval <= 0) interval = 1000.0 / 15;
  clip.frameIntervalMs = std::clamp(int(interval + 0.5), 1, 10000);
  return clip;
}

std::optional<AviClip> AviClip::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  if (file.size() > kMaxFileBytes) return std::nullopt;
  return parse(file.readAll());
}
