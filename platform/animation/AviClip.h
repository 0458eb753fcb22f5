#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

// A decoded RIFF AVI clip: the frames of its first video stream and its frame interval. Frames of
// a palette are 8-bit images with that palette as their colour table.
// Understands uncompressed 8, 24 and 32-bit frames and RLE8 with its palette; anything else, or
// any chunk that does not fit inside the file, makes the clip unreadable.
struct AviClip {
  QVector<QImage> frames;
  int frameIntervalMs = 0;

  // Limits that keep a hostile header from asking for huge memory.
  static constexpr int kMaxSide = 4096;
  static constexpr qint64 kMaxDecodedBytes = 64ll * 1024 * 1024;
  static constexpr qint64 kMaxFileBytes = 128ll * 1024 * 1024;

  static std::optional<AviClip> parse(const QByteArray& data);
  static std::optional<AviClip> load(const QString& path);
};
