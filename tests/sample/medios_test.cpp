// Media of the sample: the clips are uncompressed AVI, the help file declares its window type and
// topics, every thematic map the windows open is a one-page PDF showing its number.
#include <chm_lib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>

#include "platform/animation/AviClip.h"
#include "platform/htmlhelp/ChmFile.h"
#include "tests/support/test_paths.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file; the size and signature
// checks of the callers then fail on it.
QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the RIFF structure by hand, without the program's decoder. A chunk is a four-letter tag, a
// four-byte little-endian size and then its data, so a field lies at tag + 8 + its offset in the
// data.
TEST(MediosMuestra, ClipsAreUncompressedAvisWithSeveralFrames) {
  for (const char* nombre : {"peliculaentrada.avi", "FINDCOMP.AVI", "FILEMOVE.AVI"}) {
    SCOPED_TRACE(nombre);
    const QByteArray d = lee(testpaths::programDir(nombre));
    // Fatal, since the reads at fixed offsets below need the header bytes to be there.
    ASSERT_GT(d.size(), 1000);
    EXPECT_EQ(d.left(4), "RIFF");
    EXPECT_EQ(d.mid(8, 4), "AVI ");
    // The RIFF size leaves out its own tag and size field: a file of 5000 bytes must hold 4992.
    EXPECT_EQ(qFromLittleEndian<quint32>(d.constData() + 4), static_cast<quint32>(d.size() - 8));
    // indexOf gives -1 for a missing tag, so the check has to come before the position is used as
    // an offset.
    const qsizetype avih = d.indexOf("avih");
    ASSERT_GT(avih, 0);
    EXPECT_GE(qFromLittleEndian<quint32>(d.constData() + avih + 8 + 16), 8u);  // frames
    const qsizetype strf = d.indexOf("strf");
    ASSERT_GT(strf, 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(d.constData() + strf + 8 + 14), 8);   // bits per pixel
    EXPECT_EQ(qFromLittleEndian<quint32>(d.constData() + strf + 8 + 16), 0u);  // BI_RGB
    EXPECT_GT(d.indexOf("idx1"), 0);
  }
}

// The program's own readers take them: the clip decoder and the help file reader.
TEST(MediosMuestra, TheProgramsReadersOpenTheClipsAndTheHelpFile) {
  struct Clip {
    const char* nombre;
    int ancho, alto, fotogramas;
  };
  // Width, height and frame count of each clip. The size is measured on the first frame only.
  for (const Clip& c : {Clip{"peliculaentrada.avi", 240, 240, 12}, Clip{"FINDCOMP.AVI", 160, 60, 16},
                        Clip{"FILEMOVE.AVI", 272, 60, 16}}) {
    const auto clip = AviClip::load(testpaths::programDir(c.nombre));
    // Stops before the optional is dereferenced in the checks that follow.
    ASSERT_TRUE(clip.has_value()) << c.nombre;
    EXPECT_EQ(clip->frames.size(), c.fotogramas) << c.nombre;
    EXPECT_EQ(clip->frames.first().size(), QSize(c.ancho, c.alto)) << c.nombre;
    EXPECT_GT(clip->frameIntervalMs, 0) << c.nombre;
  }
  QString error;
  const auto chm = htmlhelp::ChmFile::open(testpaths::programDir("Ayuda/AyudaRodarodoz.chm"), &error);
  ASSERT_TRUE(chm) << error.toStdString();
  const auto main = chm->windowType("Main");
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->contentsFile, "contenido.hhc");
  // The default topic comes without a leading slash, while read below takes the path inside the
  // file with one.
  EXPECT_EQ(chm->defaultTopic(), "inicio.htm");
  // decode turns the page's bytes into text, so the accented title can be compared as a QString;
  // the next test looks at the raw bytes.
  EXPECT_TRUE(htmlhelp::ChmFile::decode(chm->read("/ambitos.htm"))
                  .contains(QString::fromUtf8("Ámbitos del inventario")));
}

// Goes through CHMLib directly, so it checks the file itself apart from the program's reader.
TEST(MediosMuestra, HelpFileHasTopicsContentsIndexAndTheMainWindowType) {
  chmFile* chm = chm_open(testpaths::programDir("Ayuda/AyudaRodarodoz.chm").toUtf8().constData());
  ASSERT_TRUE(chm);
  // Resolving the path gives the object's length, which sizes the buffer before the copy. A
  // missing object gives an empty array, so the contains checks on it fail.
  auto contenido = [&](const char* ruta) {
    chmUnitInfo ui;
    if (chm_resolve_object(chm, ruta, &ui) != CHM_RESOLVE_SUCCESS) return QByteArray();
    QByteArray b(static_cast<qsizetype>(ui.length), '\0');
    chm_retrieve_object(chm, &ui, reinterpret_cast<unsigned char*>(b.data()), 0,
                        static_cast<LONGINT64>(ui.length));
    return b;
  };
  // "/#STRINGS" and "/#WINDOWS" are internal objects of a CHM: the first holds the window type's
  // name, the second the window definitions.
  EXPECT_TRUE(contenido("/#STRINGS").contains("Main"));
  EXPECT_FALSE(contenido("/#WINDOWS").isEmpty());
  EXPECT_TRUE(contenido("/contenido.hhc").contains("ubicacion.htm"));
  EXPECT_TRUE(contenido("/indice.hhk").contains("Consultas"));
  const QByteArray ambitos = contenido("/ambitos.htm");
  EXPECT_TRUE(ambitos.contains("charset=windows-1252"));
  // "Á" is the single byte 0xC1 in both Latin-1 and windows-1252, so toLatin1 gives the bytes the
  // page must contain; in UTF-8 it would be two.
  EXPECT_TRUE(ambitos.contains(QString::fromUtf8("Ámbitos del inventario").toLatin1()));
  // Reached even when a check above fails, because EXPECT, unlike ASSERT, does not leave the test.
  chm_close(chm);
}

TEST(MediosMuestra, ThematicMapsShowTheirNumber) {
  const int numeros[] = {121, 122, 123, 124, 131, 132, 133, 151, 152, 153, 161, 162, 163, 164, 211, 221,
                         222, 311, 321, 411, 511, 512, 521, 531, 611, 621, 631, 821, 831, 841, 851};
  const QDir pdf(testpaths::programDir("41/PDF"));
  // The count makes a surplus file fail too; the loop alone would notice just a missing one.
  EXPECT_EQ(pdf.entryList(QDir::Files).size(), static_cast<qsizetype>(std::size(numeros)));
  for (int n : numeros) {
    const QString ruta = pdf.filePath(QStringLiteral("mapa%1.pdf").arg(n));
    ASSERT_TRUE(lee(ruta).startsWith("%PDF")) << n;
    QProcess texto;
    // "-" sends the extracted text to standard output, where readAll finds it, instead of to a
    // file beside the PDF.
    texto.start("pdftotext", {ruta, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(texto.readAll()).contains(QStringLiteral("Mapa %1").arg(n))) << n;
    QProcess info;
    info.start("pdfinfo", {ruta});
    info.waitForFinished(30000);
    // The word boundary after the 1 rejects counts such as 12, and the blanks required before it
    // reject 21.
    EXPECT_TRUE(QString::fromUtf8(info.readAll()).contains(QRegularExpression("Pages:\\s+1\\b"))) << n;
  }
}

// A null QImage means Qt could not read or decode the picture, so this covers both presence and
// format.
TEST(MediosMuestra, PicturesAndPagesOpen) {
  for (const char* f : {"41/imagenes/banderita.ico", "41/imagenes/LogoVXA3.jpg", "41/41-901.bmp",
                        "41/vxainternet/vxa3/logo.png"})
    EXPECT_FALSE(QImage(testpaths::programDir(QString::fromUtf8(f))).isNull()) << f;
  const QString indice = QString::fromUtf8(lee(testpaths::programDir("41/vxainternet/vxa3/indexvxa3.htm")));
  for (const char* enlace : {"metodologia.htm", "resultados.htm", "logo.png"}) {
    EXPECT_TRUE(indice.contains(enlace));
    // The links are relative, so their targets must lie in the page's own folder.
    EXPECT_TRUE(QFile::exists(testpaths::programDir(QStringLiteral("41/vxainternet/vxa3/") + enlace)));
  }
}

// A path of the data folder as a window spells it ("\Imagenes\Vivero.jpg"), found as the viewer
// finds it: each part matched without regard to letter case. Empty when a part is missing.
QString resuelve(const QString& base, const QString& ruta) {
  QString actual = base;
  // Empty parts are skipped because the windows' paths begin with a backslash, which would
  // otherwise give an empty first part that matches no entry.
  for (const QString& parte : ruta.split('\\', Qt::SkipEmptyParts)) {
    // Files and folders are listed together, so one step serves both the folders on the way and
    // the final name.
    const QStringList hijos = QDir(actual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    auto it = std::find_if(hijos.begin(), hijos.end(),
                           [&](const QString& h) { return h.compare(parte, Qt::CaseInsensitive) == 0; });
    if (it == hijos.end()) return {};
    // Goes on with the spelling found on disk: "\Pdf\mapa121.pdf" leads to PDF/mapa121.pdf below
    // the base folder.
    actual = QDir(actual).filePath(*it);
  }
  return actual;
}

TEST(MediosMuestra, EveryFileTheWindowsNameIsThereAsTheyWriteIt) {
  const QString datos = testpaths::programDir("41");
  // The mixed capitals are part of the test: "Imagenes" and "imagenes" must reach the same folder
  // even where the file system tells them apart.
  const char* imagenes[] = {"\\Imagenes\\Vivero.jpg",
                            "\\Imagenes\\Casaforestal.jpg",
                            "\\Imagenes\\Basesmediosaereos.jpg",
                            "\\Imagenes\\Areasrecreativas.jpg",
                            "\\Imagenes\\Refugio.jpg",
                            "\\Imagenes\\Estacioninvierno.jpg",
                            "\\Imagenes\\Centrointerpretacion.jpg",
                            "\\Imagenes\\LogoVXA3.jpg",
                            "\\imagenes\\Unidadesvegetacion.jpg",
                            "\\imagenes\\Coniferasfrondosas.jpg",
                            "\\imagenes\\Especies.jpg",
                            "\\imagenes\\banderita.ico",
                            "\\41-901.bmp",
                            "\\41-902.bmp"};
  for (const char* f : imagenes) {
    const QString ruta = resuelve(datos, QString::fromLatin1(f));
    // An empty path means some part did not match. Stopping here keeps a naming failure apart from
    // an unreadable picture.
    ASSERT_FALSE(ruta.isEmpty()) << f;
    EXPECT_FALSE(QImage(ruta).isNull()) << f;
  }
  // The thematic maps again, now by the paths the windows use, with "Pdf", "pdf" and "PDF" for one
  // folder, plus five documents outside it.
  const char* documentos[] = {
      "\\Pdf\\mapa121.pdf", "\\Pdf\\mapa122.pdf", "\\pdf\\mapa123.pdf",
      "\\Pdf\\mapa124.pdf", "\\pdf\\mapa131.pdf", "\\pdf\\mapa132.pdf",
      "\\pdf\\mapa133.pdf", "\\pdf\\mapa151.pdf", "\\pdf\\mapa152.pdf",
      "\\pdf\\mapa153.pdf", "\\pdf\\mapa161.pdf", "\\pdf\\mapa162.pdf",
      "\\pdf\\mapa163.pdf", "\\PDF\\mapa164.pdf", "\\pdf\\mapa211.pdf",
      "\\pdf\\mapa221.pdf", "\\pdf\\mapa222.pdf", "\\pdf\\mapa311.pdf",
      "\\pdf\\mapa321.pdf", "\\pdf\\mapa411.pdf", "\\pdf\\mapa511.pdf",
      "\\pdf\\mapa512.pdf", "\\pdf\\mapa521.pdf", "\\pdf\\mapa531.pdf",
      "\\pdf\\mapa611.pdf", "\\pdf\\mapa621.pdf", "\\pdf\\mapa631.pdf",
      "\\pdf\\mapa821.pdf", "\\pdf\\mapa831.pdf", "\\Pdf\\mapa841.pdf",
      "\\pdf\\mapa851.pdf", "\\41GraRe1.pdf",     "\\41GraRe2.pdf",
      "\\41GraRe3.pdf",     "\\41GraRe4.pdf",     "\\vxainternet\\Biodiversidad\\41Bio.pdf"};
  for (const char* f : documentos) {
    const QString ruta = resuelve(datos, QString::fromLatin1(f));
    ASSERT_FALSE(ruta.isEmpty()) << f;
    EXPECT_TRUE(lee(ruta).startsWith("%PDF-")) << f;
  }
  for (const char* f :
       {"\\vxainternet\\vxa3\\indexvxa3.htm", "\\vxainternet\\Diseñoinventario\\indexdiseñoinventario.htm"}) {
    // Read as UTF-8, unlike the ASCII lists above: taken as Latin-1, the "ñ" would become two
    // characters and match no folder.
    const QString ruta = resuelve(datos, QString::fromUtf8(f));
    ASSERT_FALSE(ruta.isEmpty()) << f;
    EXPECT_TRUE(lee(ruta).contains("<html")) << f;
  }
}

}  // namespace
