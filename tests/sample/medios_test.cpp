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

#include "platform/animation/AviClip.h"
#include "platform/htmlhelp/ChmFile.h"
#include "tests/support/test_paths.h"

namespace {

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MediosMuestra, ClipsAreUncompressedAvisWithSeveralFrames) {
  for (const char* nombre : {"peliculaentrada.avi", "FINDCOMP.AVI", "FILEMOVE.AVI"}) {
    SCOPED_TRACE(nombre);
    const QByteArray d = lee(testpaths::programDir(nombre));
    ASSERT_GT(d.size(), 1000);
    EXPECT_EQ(d.left(4), "RIFF");
    EXPECT_EQ(d.mid(8, 4), "AVI ");
    EXPECT_EQ(qFromLittleEndian<quint32>(d.constData() + 4), static_cast<quint32>(d.size() - 8));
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
  for (const Clip& c : {Clip{"peliculaentrada.avi", 240, 240, 12}, Clip{"FINDCOMP.AVI", 160, 60, 16},
                        Clip{"FILEMOVE.AVI", 272, 60, 16}}) {
    const auto clip = AviClip::load(testpaths::programDir(c.nombre));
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
  EXPECT_EQ(chm->defaultTopic(), "inicio.htm");
  EXPECT_TRUE(htmlhelp::ChmFile::decode(chm->read("/ambitos.htm"))
                  .contains(QString::fromUtf8("Ámbitos del inventario")));
}

TEST(MediosMuestra, HelpFileHasTopicsContentsIndexAndTheMainWindowType) {
  chmFile* chm = chm_open(testpaths::programDir("Ayuda/AyudaRodarodoz.chm").toUtf8().constData());
  ASSERT_TRUE(chm);
  auto contenido = [&](const char* ruta) {
    chmUnitInfo ui;
    if (chm_resolve_object(chm, ruta, &ui) != CHM_RESOLVE_SUCCESS) return QByteArray();
    QByteArray b(static_cast<qsizetype>(ui.length), '\0');
    chm_retrieve_object(chm, &ui, reinterpret_cast<unsigned char*>(b.data()), 0,
                        static_cast<LONGINT64>(ui.length));
    return b;
  };
  EXPECT_TRUE(contenido("/#STRINGS").contains("Main"));
  EXPECT_FALSE(contenido("/#WINDOWS").isEmpty());
  EXPECT_TRUE(contenido("/contenido.hhc").contains("ubicacion.htm"));
  EXPECT_TRUE(contenido("/indice.hhk").contains("Consultas"));
  const QByteArray ambitos = contenido("/ambitos.htm");
  EXPECT_TRUE(ambitos.contains("charset=windows-1252"));
  EXPECT_TRUE(ambitos.contains(QString::fromUtf8("Ámbitos del inventario").toLatin1()));
  chm_close(chm);
}

TEST(MediosMuestra, ThematicMapsShowTheirNumber) {
  const int numeros[] = {121, 122, 123, 124, 131, 132, 133, 151, 152, 153, 161, 162, 163, 164, 211, 221,
                         222, 311, 321, 411, 511, 512, 521, 531, 611, 621, 631, 821, 831, 841, 851};
  const QDir pdf(testpaths::programDir("41/PDF"));
  EXPECT_EQ(pdf.entryList(QDir::Files).size(), static_cast<qsizetype>(std::size(numeros)));
  for (int n : numeros) {
    const QString ruta = pdf.filePath(QStringLiteral("mapa%1.pdf").arg(n));
    ASSERT_TRUE(lee(ruta).startsWith("%PDF")) << n;
    QProcess texto;
    texto.start("pdftotext", {ruta, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(texto.readAll()).contains(QStringLiteral("Mapa %1").arg(n))) << n;
    QProcess info;
    info.start("pdfinfo", {ruta});
    info.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(info.readAll()).contains(QRegularExpression("Pages:\\s+1\\b"))) << n;
  }
}

TEST(MediosMuestra, PicturesAndPagesOpen) {
  for (const char* f : {"41/imagenes/banderita.ico", "41/imagenes/LogoVXA3.jpg", "41/41-901.bmp",
                        "41/vxainternet/vxa3/logo.png"})
    EXPECT_FALSE(QImage(testpaths::programDir(QString::fromUtf8(f))).isNull()) << f;
  const QString indice = QString::fromUtf8(lee(testpaths::programDir("41/vxainternet/vxa3/indexvxa3.htm")));
  for (const char* enlace : {"metodologia.htm", "resultados.htm", "logo.png"}) {
    EXPECT_TRUE(indice.contains(enlace));
    EXPECT_TRUE(QFile::exists(testpaths::programDir(QStringLiteral("41/vxainternet/vxa3/") + enlace)));
  }
}

}  // namespace
