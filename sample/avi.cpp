/*
 * Draws three short animations and writes them as uncompressed 8-bit AVI files. escribeAnimaciones
 * gathers the frames of a clip by calling fotograma with a drawing function and a time, then hands
 * them to escribeAvi. That function lays out the whole RIFF file in a Riff buffer, turning each
 * pixel into a palette index, and writes the buffer to disk in one go. paleta and indice rely on
 * the same colour order, so they must change together.
 */
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <stdexcept>

#include "sample/medios.h"

namespace muestra {
namespace {

// Palette: a 6x6x6 colour cube and 40 greys.
QVector<QRgb> paleta() {
  QVector<QRgb> p;
  // The nesting puts levels r, g, b (0 to 5 each) at position r * 36 + g * 6 + b, which is what
  // indice computes.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) p << qRgb(r * 51, g * 51, b * 51);
  // Entries 216 to 255; the last one, 39 * 255 / 39, is pure white. They bring the total to the
  // 256 colours announced in the bitmap header.
  for (int i = 0; i < 40; ++i) p << qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39);
  return p;
}

uint8_t indice(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  // Adding 25 before dividing by 51 rounds to the nearest cube level: (102, 51, 0) gives levels 2,
  // 1, 0 and index 78.
  const int cubo = ((r + 25) / 51) * 36 + ((g + 25) / 51) * 6 + (b + 25) / 51;
  // Nearly equal channels use the finer grey ramp, with red alone choosing the step: (51, 51, 51)
  // gives step 8, index 224, and white gives 255.
  if (std::abs(r - g) < 8 && std::abs(g - b) < 8) {
    const int gris = 216 + (r * 39 + 127) / 255;
    return static_cast<uint8_t>(gris);
  }
  return static_cast<uint8_t>(cubo);
}

class Riff {
 public:
  void u32(uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    datos_.append(b, 4);
  }
  void u16(uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    datos_.append(b, 2);
  }
  void cc(const char* c) { datos_.append(c, 4); }
  // Opens a chunk or list; returns where its size goes.
  qsizetype abre(const char* id, const char* tipo = nullptr) {
    cc(id);
    // This is the position of the size field, so a type code written after it counts towards the
    // size, as RIFF lists require.
    const qsizetype pos = datos_.size();
    u32(0);
    if (tipo) cc(tipo);
    return pos;
  }
  // Fills in the size that abre left at 0, not counting the id or the size field. The size runs to
  // the current end of the buffer, so inner chunks must be closed before the ones around them.
  void cierra(qsizetype pos) {
    const uint32_t tam = static_cast<uint32_t>(datos_.size() - pos - 4);
    qToLittleEndian(tam, datos_.data() + pos);
    // RIFF chunks start at even offsets. The pad byte comes after measuring, so it counts in the
    // enclosing list but not in this chunk.
    if (datos_.size() % 2) datos_.append('\0');
  }
  QByteArray datos_;
};

QImage fotograma(int w, int h, const std::function<void(QPainter&, double)>& pinta, double t) {
  // This format holds each pixel as a QRgb, which is how escribeAvi reads the rows.
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(Qt::black);
  QPainter pt(&im);
  pt.setRenderHint(QPainter::Antialiasing, false);
  pinta(pt, t);
  return im;
}

}  // namespace

// fps must not be 0, and the frames must share the size of the first one, whose width and height
// drive the pixel loops.
void escribeAvi(const QString& ruta, const QVector<QImage>& fotogramas, int fps) {
  if (fotogramas.isEmpty()) throw std::runtime_error("AVI sin fotogramas");
  const int w = fotogramas.first().width(), h = fotogramas.first().height();
  // Bitmap rows take a multiple of 4 bytes: a width of 241 would need 244.
  const int fila = (w + 3) & ~3;
  const uint32_t tamFoto = static_cast<uint32_t>(fila * h);
  const QVector<QRgb> pal = paleta();
  Riff f;
  const qsizetype riff = f.abre("RIFF", "AVI ");
  const qsizetype hdrl = f.abre("LIST", "hdrl");
  const qsizetype avih = f.abre("avih");
  // Microseconds per frame: 125000 at 8 fps.
  f.u32(1000000 / fps);
  f.u32(tamFoto * fps);
  f.u32(0);
  f.u32(0x10);  // AVIF_HASINDEX
  f.u32(static_cast<uint32_t>(fotogramas.size()));
  f.u32(0);
  f.u32(1);
  f.u32(tamFoto);
  f.u32(w);
  f.u32(h);
  for (int i = 0; i < 4; ++i) f.u32(0);
  f.cierra(avih);
  const qsizetype strl = f.abre("LIST", "strl");
  const qsizetype strh = f.abre("strh");
  f.cc("vids");
  f.cc("DIB ");
  f.u32(0);
  f.u16(0);
  f.u16(0);
  f.u32(0);
  // The frame rate is rate divided by scale; with a scale of 1 the next field is fps itself.
  f.u32(1);
  f.u32(fps);
  f.u32(0);
  f.u32(static_cast<uint32_t>(fotogramas.size()));
  f.u32(tamFoto);
  f.u32(0xFFFFFFFF);
  f.u32(0);
  f.u16(0);
  f.u16(0);
  f.u16(static_cast<uint16_t>(w));
  f.u16(static_cast<uint16_t>(h));
  f.cierra(strh);
  const qsizetype strf = f.abre("strf");
  f.u32(40);
  f.u32(w);
  f.u32(h);  // bottom-up rows
  f.u16(1);
  f.u16(8);
  f.u32(0);  // BI_RGB
  f.u32(tamFoto);
  f.u32(0);
  f.u32(0);
  f.u32(256);
  f.u32(0);
  // A Windows colour table stores blue, green, red and a zero byte.
  for (QRgb c : pal) {
    f.datos_.append(static_cast<char>(qBlue(c)));
    f.datos_.append(static_cast<char>(qGreen(c)));
    f.datos_.append(static_cast<char>(qRed(c)));
    f.datos_.append('\0');
  }
  f.cierra(strf);
  f.cierra(strl);
  f.cierra(hdrl);
  const qsizetype movi = f.abre("LIST", "movi");
  QVector<uint32_t> desplazamientos;
  for (const QImage& im : fotogramas) {
    // Offsets count from the "movi" type code, 4 bytes past movi: the first frame is at 4, and
    // with 240x240 frames the second is at 4 + 8 + 57600 = 57612.
    desplazamientos << static_cast<uint32_t>(f.datos_.size() - (movi + 4));
    const qsizetype chunk = f.abre("00db");
    for (int y = h - 1; y >= 0; --y) {
      const QRgb* linea = reinterpret_cast<const QRgb*>(im.constScanLine(y));
      for (int x = 0; x < w; ++x) f.datos_.append(static_cast<char>(indice(linea[x])));
      for (int x = w; x < fila; ++x) f.datos_.append('\0');
    }
    f.cierra(chunk);
  }
  f.cierra(movi);
  const qsizetype idx = f.abre("idx1");
  for (uint32_t d : desplazamientos) {
    f.cc("00db");
    f.u32(0x10);  // AVIIF_KEYFRAME
    f.u32(d);
    f.u32(tamFoto);
  }
  f.cierra(idx);
  f.cierra(riff);
  QFile out(ruta);
  if (!out.open(QIODevice::WriteOnly) || out.write(f.datos_) != f.datos_.size())
    throw std::runtime_error("No se puede escribir " + ruta.toStdString());
}

void escribeAnimaciones(const QString& carpeta) {
  // Entry clip: a growing tree beside the name of the inventory.
  QVector<QImage> entrada;
  // t reaches 1 on the last frame, so the radius of the crown grows from 30 to 80.
  for (int k = 0; k < 12; ++k)
    entrada << fotograma(
        240, 240,
        [](QPainter& p, double t) {
          p.setPen(Qt::NoPen);
          p.setBrush(QColor(102, 51, 0));
          p.drawRect(112, 150, 16, 70);
          p.setBrush(QColor(0, 153, 0));
          const int r = static_cast<int>(30 + 50 * t);
          p.drawEllipse(QPoint(120, 140), r, r);
          p.setPen(QColor(255, 255, 255));
          QFont f(QStringLiteral("DejaVu Sans"));
          f.setPixelSize(28);
          f.setBold(true);
          p.setFont(f);
          p.drawText(QRect(0, 200, 240, 40), Qt::AlignCenter, QStringLiteral("VXA3"));
        },
        k / 11.0);
  escribeAvi(carpeta + "/peliculaentrada.avi", entrada, 8);
  // Search clip: a magnifying glass sweeping over a map sheet.
  QVector<QImage> busca;
  // Dividing by 16 stops short of t = 1, which would draw the same picture as t = 0; a looping
  // player thus shows no doubled frame.
  for (int k = 0; k < 16; ++k)
    busca << fotograma(
        160, 60,
        [](QPainter& p, double t) {
          p.fillRect(0, 0, 160, 60, QColor(255, 255, 255));
          p.setPen(QColor(0, 102, 0));
          for (int y = 10; y < 55; y += 8) p.drawLine(20, y, 140, y);
          const int x = static_cast<int>(30 + 100 * std::abs(std::sin(t * M_PI)));
          p.setPen(QPen(QColor(51, 51, 51), 3));
          p.setBrush(Qt::NoBrush);
          p.drawEllipse(QPoint(x, 26), 12, 12);
          p.drawLine(x + 9, 35, x + 18, 48);
        },
        k / 16.0);
  escribeAvi(carpeta + "/FINDCOMP.AVI", busca, 10);
  // Wait clip: a sheet flying from one folder to another.
  QVector<QImage> mueve;
  for (int k = 0; k < 16; ++k)
    mueve << fotograma(
        272, 60,
        [](QPainter& p, double t) {
          p.fillRect(0, 0, 272, 60, QColor(255, 255, 255));
          p.setPen(Qt::black);
          p.setBrush(QColor(255, 204, 0));
          p.drawRect(10, 25, 50, 30);
          p.drawRect(212, 25, 50, 30);
          // The sheet moves from x = 30 to x = 230 while the sine lifts it by up to 20 pixels and
          // brings it back to y = 25.
          const int x = static_cast<int>(30 + 200 * t);
          const int y = static_cast<int>(25 - 20 * std::sin(t * M_PI));
          p.setBrush(QColor(255, 255, 255));
          p.drawRect(x, y, 16, 20);
        },
        k / 15.0);
  escribeAvi(carpeta + "/FILEMOVE.AVI", mueve, 10);
}

}  // namespace muestra
