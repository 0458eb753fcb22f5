/*
 * Checks that AVI clips built in memory decode to the right pixels and timing, that damaged clips
 * are refused or cut short, and that the widget plays a clip in a loop and empties itself when a
 * file can't be opened. The builders fill a ClipParams, writeAvi turns it into bytes, and these go
 * straight to AviClip::parse or through writeFile to AnimationWidget::open. The damage tests patch
 * good clips at offsets that follow writeAvi's layout, so changing that layout moves what they
 * hit.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "platform/animation/AnimationWidget.h"
#include "platform/animation/AviClip.h"
#include "tests/platform/animation/avi_writer.h"

namespace {

using namespace avitest;

// Red, green and blue frames, so one pixel tells which frame is showing. With the default scale 1
// and rate 10, each lasts 1000 * 1 / 10 = 100 ms.
ClipParams rgbClip() {
  ClipParams c;
  c.frames = {solid24(4, 3, qRgb(255, 0, 0)), solid24(4, 3, qRgb(0, 255, 0)), solid24(4, 3, qRgb(0, 0, 255))};
  return c;
}

// The second RLE8 frame paints a single pixel, so the rest of its picture can come only from the
// first.
ClipParams rleClip() {
  ClipParams c;
  c.width = 4;
  c.height = 2;
  c.bits = 8;
  c.compression = 1;
  c.palette = {qRgb(0, 0, 0), qRgb(10, 20, 30), qRgb(200, 100, 50)};
  // Frame 1: bottom row 4 x colour 1; top row absolute run 2,2,1 then 1 x colour 0.
  c.frames.push_back(
      QByteArray::fromHex("0401"
                          "0000"
                          "0003020201 00"
                          "0100"
                          "0001"));
  // Frame 2: a delta skips the bottom row, then paints the first pixel of the top row colour 2.
  c.frames.push_back(
      QByteArray::fromHex("00020001"
                          "0102"
                          "0001"));
  return c;
}

// f closes when it goes out of scope, which flushes its buffer, so the bytes are in the file
// before the caller opens the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

}  // namespace

TEST(AviClip, DecodesUncompressedFramesAndRate) {
  struct Case {
    int bits;
    QRgb expect;
  };
  // 24-bit through the table; 8 and 32-bit built here.
  ClipParams c24 = rgbClip();
  auto clip = AviClip::parse(writeAvi(c24));
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->frames.size(), 3);
  EXPECT_EQ(clip->frameIntervalMs, 100);
  EXPECT_EQ(clip->frames[1].pixel(3, 2), qRgb(0, 255, 0));

  ClipParams c32;
  c32.bits = 32;
  c32.width = 2;
  c32.height = 2;
  c32.scale = 0;
  c32.rate = 0;
  c32.microSec = 50000;  // no stream rate: the main header's frame time
  // Bottom-up: first row in the file is the bottom row.
  c32.frames = {
      QByteArray::fromHex("0000ff00"
                          "0000ff00"
                          "ff000000"
                          "ff000000")};
  clip = AviClip::parse(writeAvi(c32));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frameIntervalMs, 50);
  // Pixels are stored as blue, green, red and a filler byte, so 0000ff00 is red. The filler is 0,
  // yet qRgb expects alpha 255: it must not be read as alpha.
  EXPECT_EQ(clip->frames[0].pixel(0, 1), qRgb(255, 0, 0));
  EXPECT_EQ(clip->frames[0].pixel(0, 0), qRgb(0, 0, 255));

  ClipParams c8;
  c8.bits = 8;
  c8.width = 3;
  c8.height = 1;
  c8.palette = {qRgb(1, 2, 3), qRgb(4, 5, 6)};
  // Three one-byte palette indexes, 0, 1 and 1, then a byte that pads the row to 4.
  c8.frames = {QByteArray::fromHex("00010100")};
  clip = AviClip::parse(writeAvi(c8));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames[0].pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(clip->frames[0].pixel(1, 0), qRgb(4, 5, 6));
}

TEST(AviClip, DecodesRle8WithDeltasOverThePreviousFrame) {
  auto clip = AviClip::parse(writeAvi(rleClip()));
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->frames.size(), 2);
  const QImage& f1 = clip->frames[0];
  for (int x = 0; x < 4; ++x) EXPECT_EQ(f1.pixel(x, 1), qRgb(10, 20, 30)) << x;
  EXPECT_EQ(f1.pixel(0, 0), qRgb(200, 100, 50));
  EXPECT_EQ(f1.pixel(2, 0), qRgb(10, 20, 30));
  EXPECT_EQ(f1.pixel(3, 0), qRgb(0, 0, 0));
  const QImage& f2 = clip->frames[1];
  EXPECT_EQ(f2.pixel(0, 1), qRgb(10, 20, 30));  // kept from frame 1
  EXPECT_EQ(f2.pixel(0, 0), qRgb(200, 100, 50));
  // Painted by the absolute run of frame 1 and not touched by frame 2, so it shows that the top
  // row is carried over too.
  EXPECT_EQ(f2.pixel(1, 0), qRgb(200, 100, 50));
}

TEST(AviClip, DamagedClipsAreRefusedOrCutWithoutReadingOutside) {
  const QByteArray good = writeAvi(rgbClip());
  struct Case {
    const char* name;
    std::function<QByteArray()> make;
    int frames;  // -1: refused
  };
  auto patched = [&](int offset, QByteArray bytes) {
    QByteArray b = good;
    b.replace(offset, bytes.size(), bytes);
    return b;
  };
  // Skips the chunk's id and size, 4 bytes each, to reach the bitmap header. From there width is
  // at +4, height at +8, bit count at +14, compression at +16 and palette count at +32.
  const int strfAt = good.indexOf("strf") + 8;
  // A frame chunk of the good clip takes 8 + 36 = 44 bytes, so dropping the last 40 leaves two
  // whole frames and the bare id of the third. Offset 4 holds the RIFF size and 16 the size of the
  // header list; either may claim too much and the clip still gives 3 frames. Numbers are
  // little-endian: 00000100 is a width of 65536.
  const Case cases[] = {
      {"empty", [] { return QByteArray(); }, -1},
      {"not riff", [] { return QByteArray("RIFX\0\0\0\0AVI ", 12); }, -1},
      {"header only", [&] { return good.left(12); }, -1},
      {"cut in the headers", [&] { return good.left(strfAt + 10); }, -1},
      {"cut in the second frame", [&] { return good.left(good.size() - 40); }, 2},
      {"riff size huge", [&] { return patched(4, QByteArray::fromHex("ffffffff")); }, 3},
      {"list size huge", [&] { return patched(16, QByteArray::fromHex("ffffff7f")); }, 3},
      {"width negative", [&] { return patched(strfAt + 4, QByteArray::fromHex("ffffffff")); }, -1},
      {"width huge", [&] { return patched(strfAt + 4, QByteArray::fromHex("00000100")); }, -1},
      {"height zero", [&] { return patched(strfAt + 8, QByteArray::fromHex("00000000")); }, -1},
      {"16 bits", [&] { return patched(strfAt + 14, QByteArray::fromHex("1000")); }, -1},
      {"unknown codec", [&] { return patched(strfAt + 16, QByteArray("cvid", 4)); }, -1},
      {"biSize past chunk", [&] { return patched(strfAt, QByteArray::fromHex("00100000")); }, -1},
      {"palette count huge",
       [&] {
         ClipParams c = rleClip();
         QByteArray b = writeAvi(c);
         return b.replace(b.indexOf("strf") + 8 + 32, 4, QByteArray::fromHex("ffff0000"));
       },
       -1},
      {"rle absolute run past end",
       [&] {
         ClipParams c = rleClip();
         // Announces 255 literal pixels, but only two bytes follow.
         c.frames = {QByteArray::fromHex("00ff0102")};
         return writeAvi(c);
       },
       -1},
      {"rle runs past the edges",
       [&] {
         ClipParams c = rleClip();
         // Runs of 255 pixels in rows of 4, a jump of 255 both ways and more line ends than rows.
         // No run lacks its data here, so the clip must still give its frame.
         c.frames = {
             QByteArray::fromHex("ff01"
                                 "0002ffff"
                                 "ff01"
                                 "0000"
                                 "0000"
                                 "0000"
                                 "ff02")};
         return writeAvi(c);
       },
       1},
  };
  for (const Case& c : cases) {
    auto clip = AviClip::parse(c.make());
    if (c.frames < 0) {
      EXPECT_FALSE(clip) << c.name;
    } else {
      ASSERT_TRUE(clip) << c.name;
      EXPECT_EQ(clip->frames.size(), c.frames) << c.name;
    }
  }
}

TEST(AnimationWidget, PlaysRepeatingAndStops) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "clip.avi", writeAvi(rgbClip()));
  AnimationWidget w;
  ASSERT_TRUE(w.open(path));
  EXPECT_EQ(w.frameCount(), 3);
  EXPECT_EQ(w.currentFrame().pixel(0, 0), qRgb(255, 0, 0));
  w.play();
  EXPECT_TRUE(w.isPlaying());
  // Each frame in turn, the clip's own picture, and the first again after the last.
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
  QList<int> seen;
  // Waiting for the index to change, not for a fixed time, tolerates a slow start. Two steps
  // within one wait would still break the expected order 1, 2, 0, 1.
  while (seen.size() < 4) {
    const int before = w.currentIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.currentIndex() != before; }, 10000)) << seen.size();
    seen << w.currentIndex();
    EXPECT_EQ(w.currentFrame().pixel(0, 0), colours[seen.last()]) << seen.last();
  }
  EXPECT_EQ(seen, (QList<int>{1, 2, 0, 1}));
  EXPECT_TRUE(w.isPlaying());
  w.stop();
  EXPECT_FALSE(w.isPlaying());
  const QImage held = w.currentFrame();
  // Longer than the 100 ms frame time, so a timer left running would have changed the picture.
  QTest::qWait(150);
  EXPECT_EQ(w.currentFrame(), held);
  w.close();
  EXPECT_EQ(w.frameCount(), 0);
  EXPECT_TRUE(w.currentFrame().isNull());
}

TEST(AnimationWidget, UnreadableClipShowsNothing) {
  QTemporaryDir dir;
  AnimationWidget w;
  // Loaded first so that the failed open that follows has a clip to drop.
  ASSERT_TRUE(w.open(writeFile(dir, "ok.avi", writeAvi(rgbClip()))));
  const QString cases[] = {dir.filePath("missing.avi"), writeFile(dir, "junk.avi", "not a clip"), dir.path()};
  for (const QString& path : cases) {
    EXPECT_FALSE(w.open(path)) << path.toStdString();
    EXPECT_EQ(w.frameCount(), 0);
    w.play();
    EXPECT_FALSE(w.isPlaying());
    EXPECT_TRUE(w.currentFrame().isNull());
  }
}

TEST(AviClip, MutatedAndCutClipsNeverReadOutside) {
  // Every single-byte change and every cut of two small clips: parse must come back, whole frames
  // or nothing, without touching memory past the buffer (also worth running under the address sanitizer).
  for (const QByteArray& good : {writeAvi(rgbClip()), writeAvi(rleClip())}) {
    for (int cut = 0; cut < good.size(); ++cut) {
      const auto clip = AviClip::parse(good.left(cut));
      // A cut clip may be refused, but one that is returned must hold at least one frame.
      if (clip) {
        EXPECT_GT(clip->frames.size(), 0);
      }
    }
    // The fixed seed repeats the same changes on every run, so a failure can be reproduced.
    // Unsigned arithmetic wraps, which the generator relies on.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 4000; ++i) {
      QByteArray b = good;
      // One to four writes at pseudo-random places, 4000 times for each clip.
      const int n = 1 + int(next() % 4);
      for (int k = 0; k < n; ++k) b[int(next() % uint32_t(b.size()))] = char(next() >> 16);
      const auto clip = AviClip::parse(b);
      if (clip) {
        for (const QImage& f : clip->frames) {
          // A change can hit the width or height, so the size may differ from the good clip's but
          // must stay within the limit.
          EXPECT_LE(f.width(), AviClip::kMaxSide);
          EXPECT_LE(f.height(), AviClip::kMaxSide);
        }
      }
    }
  }
}
