/*
 * Builds the bytes of a one-stream AVI file in memory from a ClipParams. writeAvi works from the
 * inside out: put16 and put32 fill the header bodies, chunk and list wrap them with their sizes,
 * and the RIFF chunk goes around the whole. No index is written, so a reader has to walk the movi
 * list to find the frames.
 */
#pragma once

#include <QByteArray>
#include <QRgb>
#include <QVector>
#include <cstdint>

namespace avitest {

// A tiny AVI writer: just enough RIFF to make test clips.
inline void put32(QByteArray& b, uint32_t v) {
  // Lowest byte first, as RIFF stores numbers: 40 becomes 28 00 00 00.
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
inline void put16(QByteArray& b, uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
inline QByteArray chunk(const char* id, const QByteArray& body) {
  QByteArray b(id, 4);
  put32(b, uint32_t(body.size()));
  b += body;
  // The pad byte puts the next chunk on an even offset and is not counted in the size written
  // above.
  if (body.size() & 1) b.append('\0');
  return b;
}
inline QByteArray list(const char* type, const QByteArray& body) {
  return chunk("LIST", QByteArray(type, 4) + body);
}

// Frames are written as given, so the caller must supply bytes that fit width, height, bits and
// compression. rate / scale is the number of frames per second.
struct ClipParams {
  int width = 4, height = 3;
  int bits = 24;
  uint32_t compression = 0;
  uint32_t scale = 1, rate = 10;
  uint32_t microSec = 0;
  QVector<QByteArray> frames;
  QVector<QRgb> palette;
};

inline QByteArray writeAvi(const ClipParams& c) {
  QByteArray avih;
  put32(avih, c.microSec);
  for (int i = 0; i < 3; ++i) put32(avih, 0);
  put32(avih, uint32_t(c.frames.size()));
  put32(avih, 0);
  put32(avih, 1);
  put32(avih, 0);
  put32(avih, uint32_t(c.width));
  put32(avih, uint32_t(c.height));
  for (int i = 0; i < 4; ++i) put32(avih, 0);

  QByteArray strh("vids", 4);
  strh += QByteArray(c.compression == 1 ? "mrle" : "DIB ", 4);
  put32(strh, 0);
  put32(strh, 0);
  put32(strh, 0);
  put32(strh, c.scale);
  put32(strh, c.rate);
  put32(strh, 0);
  put32(strh, uint32_t(c.frames.size()));
  for (int i = 0; i < 3; ++i) put32(strh, 0);
  for (int i = 0; i < 4; ++i) put16(strh, 0);

  QByteArray strf;
  put32(strf, 40);
  put32(strf, uint32_t(c.width));
  put32(strf, uint32_t(c.height));
  put16(strf, 1);
  put16(strf, uint16_t(c.bits));
  put32(strf, c.compression);
  for (int i = 0; i < 3; ++i) put32(strf, 0);
  // The palette count tells a reader how many 4-byte entries follow the 40-byte header.
  put32(strf, uint32_t(c.palette.size()));
  put32(strf, 0);
  for (QRgb p : c.palette) {
    strf.append(char(qBlue(p)));
    strf.append(char(qGreen(p)));
    strf.append(char(qRed(p)));
    strf.append('\0');
  }

  QByteArray movi;
  for (const QByteArray& f : c.frames) movi += chunk(c.compression == 1 ? "00dc" : "00db", f);
  const QByteArray body =
      QByteArray("AVI ", 4) +
      list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
      list("movi", movi);
  return chunk("RIFF", body);
}

// A bottom-up 24-bit frame of one colour (rows padded to 4 bytes).
inline QByteArray solid24(int w, int h, QRgb colour) {
  QByteArray f;
  // Rounds the row up to 4 bytes: w = 3 gives (72 + 31) / 32 * 4 = 12, which is 9 bytes of pixels
  // and 3 of padding.
  const int stride = ((w * 24 + 31) / 32) * 4;
  for (int y = 0; y < h; ++y) {
    QByteArray row;
    for (int x = 0; x < w; ++x) {
      row.append(char(qBlue(colour)));
      row.append(char(qGreen(colour)));
      row.append(char(qRed(colour)));
    }
    row.append(QByteArray(stride - row.size(), '\0'));
    f += row;
  }
  return f;
}

}  // namespace avitest
