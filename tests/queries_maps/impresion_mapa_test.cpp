#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "core/DlgSelImpresora.h"
#include "core/Globales.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/printing/PrinterCatalog.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/ImpresionMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/claseVistas.h"
#include "tests/queries_maps/arbol_datos.h"
#include "tests/queries_maps/pagina_pdf.h"

using ImpresionMapa::DatosImpresion;
using ImpresionMapa::Marca;

namespace {

// Scales as fitted to the page and as printed.
TEST(EscalaImpresionTest, RoundsToWholeThousandsWithHalvesToTheEvenThousand) {
  const struct {
    double fitted;
    int32_t printed;
  } casos[] = {{12500, 12000}, {13500, 14000}, {12499.9, 12000}, {12500.1, 13000},
               {499, 1000},    {500, 1000},    {1499, 1000},     {1500, 2000},
               {2500, 2000},   {0, 1000},      {250000, 250000}, {3456789, 3457000}};
  for (const auto& c : casos) EXPECT_EQ(ImpresionMapa::EscalaRedondeada(c.fitted), c.printed) << c.fitted;
}

// Page geometry by paper, offsets and resolution; a large plotter passes the 16-bit limit.
TEST(PaginaImpresionTest, PrintableAreaPensAndBlockCorner) {
  const struct Caso {
    const char* nombre;
    QSizeF twips;
    QPointF offset;
    double dpi;
    int64_t W, H, P8, P4, P2, bx, by, tx, ty;
  } casos[] = {
      {"A4 at 1200 without offsets",
       {11906, 16838},
       {0, 0},
       1200,
       9921,
       14031,
       9,
       4,
       2,
       4718,
       12418,
       100,
       263},
      {"A4 at 600 with offsets", {11906, 16838}, {100, 50}, 600, 4760, 6915, 19, 9, 4, 2154, 6104, 92, 259},
      {"A0 landscape at 1200", {67409, 47679}, {0, 0}, 1200, 56174, 39732, 9, 4, 2, 50970, 38118, 1079, 807},
      {"A4 at 96", {11906, 16838}, {0, 0}, 96, 793, 1122, 120, 60, 30, 370, 986, 100, 263},
  };
  for (const Caso& c : casos) {
    const ImpresionMapa::Pagina g = ImpresionMapa::CalculaPagina(c.twips, c.offset, c.dpi, c.dpi);
    const std::vector<int64_t> obtenido{g.W, g.H, g.P8, g.P4, g.P2, g.bx, g.by, g.tx, g.ty};
    const std::vector<int64_t> esperado{c.W, c.H, c.P8, c.P4, c.P2, c.bx, c.by, c.tx, c.ty};
    EXPECT_EQ(obtenido, esperado) << c.nombre;
  }
}

// A query window as far as the print sees it: its canvas with the map made at load.
class Ventana : public QWidget {
 public:
  Ventana(TipoLienzo tipo, const QString& mapa, const QString& raster) {
    resize(520, 440);
    lienzo = new LienzoMapa(tipo, this);
    lienzo->setGeometry(10, 10, 472, 413);
    show();
    auto m = std::make_shared<ClaseMapa>();
    lienzo->setClaseMapa(m);
    if (m->CreaMapa(mapa)) creada = lienzo->CreaVistaPantalla(0, raster);
  }
  ClaseMapa& mapa() { return *lienzo->claseMapa(); }
  LienzoMapa* lienzo;
  bool creada = false;
};

class ImpresionMapaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previo_ = msg::setHandler([this](const msg::Request& r) {
      mensajes_.append(r);
      return msg::Answer::Ok;
    });
  }
  void TearDown() override { msg::setHandler(previo_); }

  // Points the program's printer at a new PDF file on that paper.
  QString aPdf(const QString& nombre, QPageSize::PageSizeId papel = QPageSize::A4,
               QPageLayout::Orientation o = QPageLayout::Portrait) {
    const QString f = dir_.filePath(nombre);
    printing::select(Impresora(), printing::Device{printing::pdfDeviceName(), {}, true}, f);
    Impresora().setPageSize(QPageSize(papel));
    Impresora().setPageOrientation(o);
    return f;
  }
  // Where the printable area starts on the paper, in millimetres.
  static QPointF origen() {
    return QPointF(Impresora().pageLayout().paintRectPixels(Impresora().resolution()).topLeft()) * 25.4 /
           Impresora().resolution();
  }
  // Page millimetres of a point of the pixel system.
  static QPointF enPagina(QPointF px) {
    const ImpresionMapa::Pagina g = ImpresionMapa::CalculaPagina(Impresora());
    const QRect area = Impresora().pageLayout().paintRectPixels(Impresora().resolution());
    return origen() + QPointF(px.x() * area.width() / double(g.W), px.y() * area.height() / double(g.H)) *
                          25.4 / Impresora().resolution();
  }
  // Page millimetres of a point of the millimetre system (its unit is a millimetre give or take the
  // rounding of the offsets).
  static QPointF enPaginaMm(QPointF u) {
    const ImpresionMapa::Pagina g = ImpresionMapa::CalculaPagina(Impresora());
    const QSizeF area = QSizeF(Impresora().pageLayout().paintRectPixels(Impresora().resolution()).size()) *
                        25.4 / Impresora().resolution();
    return origen() + QPointF(u.x() * area.width() / g.SW, u.y() * area.height() / g.SH);
  }

  ArbolDatos arbol_;
  QTemporaryDir dir_;
  msg::Handler previo_;
  QVector<msg::Request> mensajes_;
};

// The darkest pixel across a short cut through a point (mm): a rule or frame line crossing it
// shows under 200 even where the renderer blends a hair-thin line.
int corte(const PaginaPdf& p, QPointF mm, bool vertical) {
  int minimo = 255;
  for (double d = -0.4; d <= 0.4; d += 0.05) {
    const QPoint q = vertical ? p.pixel(mm.x() + d, mm.y()) : p.pixel(mm.x(), mm.y() + d);
    if (p.imagen().rect().contains(q)) minimo = std::min(minimo, qGray(p.imagen().pixel(q)));
  }
  return minimo;
}

TEST_F(ImpresionMapaTest, ThePageHoldsTheMapTheFrameAndTheTitleBlock) {
  Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
  ASSERT_TRUE(v.creada);
  const QString pdf = aPdf("bloque.pdf");
  DatosImpresion d;
  d.subtitulo = "Consulta de Parcelas";
  d.textoLibre = QString::fromUtf8("Monte público 41-3001");
  ImpresionMapa::Imprime(*v.lienzo, "Rerazer", d);
  EXPECT_FALSE(v.mapa().ColVistas().Contiene("Impresion"));
  EXPECT_EQ(Hourglass::depth(), 0);
  EXPECT_TRUE(mensajes_.isEmpty());

  // The scale the page shows: the screen view's extent fitted to the printable area, rounded.
  const ImpresionMapa::Pagina g = ImpresionMapa::CalculaPagina(Impresora());
  double x1, y1, x2, y2;
  v.lienzo->vistaPantalla()->Vista->ExtensionVisible(x1, y1, x2, y2);
  const double dpi = Impresora().resolution();
  const double ajustada =
      std::max(std::abs(x2 - x1) * dpi / (g.W * 0.0254), std::abs(y2 - y1) * dpi / (g.H * 0.0254));
  const long escala = std::lround(std::nearbyint(ajustada / 1000) * 1000);
  QString miles = QString::number(escala);
  for (int i = int(miles.size()) - 3; i > 0; i -= 3) miles.insert(i, '.');

  const PaginaPdf p(pdf, 300);
  ASSERT_TRUE(p.valida());
  if (const QString c = qEnvironmentVariable("VXA_CAPTURAS"); !c.isEmpty()) {
    QDir().mkpath(c);
    p.imagen().save(c + "/impresion_pagina.png");
    p.imagen().copy(QRect(p.pixel(90, 250), p.pixel(210, 297))).save(c + "/impresion_bloque.png");
  }
  EXPECT_NEAR(p.mm().width(), 210, 0.5);
  const double tx = double(g.tx), ty = double(g.ty);
  const struct {
    QString texto;
    double x;  // left edge, or centre when centred
    bool centrado;
    double y;  // top of the line
  } textos[] = {
      {"TERCER MORVALIA", tx + 44.5, true, ty + 2},  // over its own 89 mm cell
      {d.textoLibre, tx + 2, false, ty + 8},
      {"Consulta de Parcelas", tx + 27.5, true, ty + 15},
      {"Fecha: " + QDate::currentDate().toString("dd MM yy"), tx + 72, true, ty + 14},  // over 55..89 mm
      {"Sevilla", tx + 57, false, ty + 20},
      {"Escala = 1:" + miles, tx + 57, false, ty + 27},
  };
  for (const auto& t : textos) {
    const QRectF c = p.caja(t.texto);
    ASSERT_FALSE(c.isEmpty()) << t.texto.toStdString() << " in " << p.texto().toStdString();
    const QPointF e = enPaginaMm({t.x, t.y});
    // A centred text may stand up to a unit left of the centre (Int of the centring).
    EXPECT_NEAR(t.centrado ? c.center().x() : c.left(), e.x(), t.centrado ? 1.1 : 0.6)
        << t.texto.toStdString();
    EXPECT_GE(c.top(), e.y() - 0.3) << t.texto.toStdString();
    EXPECT_LE(c.top(), e.y() + 2.5) << t.texto.toStdString();
  }

  // Rules of the block, its outline and the frame, in page millimetres from the pixel system.
  const auto bloque = [&](double a, double b) {
    return enPagina(QPointF(double(g.bx + g.mm(a)), double(g.by + g.mm(b))));
  };
  const struct {
    QPointF punto;
    bool vertical;  // the line runs up and down
  } lineas[] = {
      {bloque(30, 12), false},
      {bloque(80, 12), false},
      {bloque(20, 23), false},
      {bloque(55, 18), true},
      {bloque(55, 30), true},
      {bloque(89, 5), true},
      {bloque(89, 30), true},
      {bloque(50, 0), false},
      {bloque(50, 34), false},
      {bloque(0, 17), true},
      {bloque(110, 17), true},
      {enPagina({double(g.W) / 2, 0}), false},
      {enPagina({0, double(g.H) / 2}), true},
      {enPagina({double(g.W) / 3, double(g.H)}), false},
      {enPagina({double(g.W), double(g.H) / 3}), true},
  };
  for (const auto& l : lineas)
    EXPECT_LT(corte(p, l.punto, l.vertical), 200) << l.punto.x() << ", " << l.punto.y();
  // The block blanks the map beneath it (right of the heading); the map is there beside it.
  const QPointF blanco = bloque(80, 6);
  EXPECT_GT(qGray(p.imagen().pixel(p.pixel(blanco.x(), blanco.y()))), 240);
  int mapa = 0;
  for (double x = 20; x < 180; x += 4) mapa += qGray(p.imagen().pixel(p.pixel(x, 100))) < 235;
  EXPECT_GT(mapa, 30);
}

TEST_F(ImpresionMapaTest, ALargePlotterPageIsNotLimitedTo16Bits) {
  Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Ninguno");
  ASSERT_TRUE(v.creada);
  const QString pdf = aPdf("a0.pdf", QPageSize::A0, QPageLayout::Landscape);
  ASSERT_GT(ImpresionMapa::CalculaPagina(Impresora()).W, 32767);
  DatosImpresion d;
  d.subtitulo = "Consulta de Recintos";
  ImpresionMapa::Imprime(*v.lienzo, "Rerazer", d);
  EXPECT_TRUE(mensajes_.isEmpty());
  const PaginaPdf p(pdf, 30);
  ASSERT_TRUE(p.valida());
  EXPECT_NEAR(p.mm().width(), 1189, 1);
  // The block stands in the bottom-right corner of the big sheet.
  const QRectF c = p.caja("Consulta de Recintos");
  ASSERT_FALSE(c.isEmpty());
  EXPECT_NEAR(c.center().x(), enPaginaMm({ImpresionMapa::CalculaPagina(Impresora()).tx + 27.5, 0}).x(), 1);
  EXPECT_GT(c.top(), 841 - 40);
}

// What each window puts over the map: marks from its grid, or the polygon layer and selection.
TEST_F(ImpresionMapaTest, EachWindowMarksItsResults) {
  const struct Caso {
    const char* nombre;
    TipoLienzo tipo;
    std::optional<bool> teselas;
    bool seleccion;      // a polygon selected on the screen view
    Marca::Forma forma;  // the window's marks (none for the polygon window)
    bool marcas;
    bool azul;  // blue of the polygon layer or the selection on paper
  } casos[] = {
      {"plot rings", TipoLienzo::Parcelas, std::nullopt, false, Marca::Forma::Circulo, true, false},
      {"infrastructure boxes", TipoLienzo::OtraInformacion, std::nullopt, false, Marca::Forma::Caja, true,
       false},
      {"polygons with the layer shown", TipoLienzo::Recintos, true, false, Marca::Forma::Caja, false, true},
      {"polygons with the layer hidden", TipoLienzo::Recintos, false, false, Marca::Forma::Caja, false,
       false},
      {"selected polygon, layer hidden", TipoLienzo::Recintos, false, true, Marca::Forma::Caja, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const bool recintos = c.tipo == TipoLienzo::Recintos;
    Ventana v(c.tipo, recintos ? arbol_.mapaRecintos() : arbol_.mapaMunicipios(), "Ninguno");
    ASSERT_TRUE(v.creada);
    v.lienzo->Superposicion = [](int, claseVistas& vista) {
      if (vista.DameNRecintos() > 0) vista.DibujaRecintos();
    };
    if (c.seleccion) {
      long idM = 0;
      QString s = "5";
      ASSERT_TRUE(v.lienzo->vistaPantalla()->AnnadeRecintoEtiq(v.mapa(), idM, s));
    }
    const QString sin = aPdf(QString(c.nombre) + " sin.pdf");
    const ImpresionMapa::Pagina g = ImpresionMapa::CalculaPagina(Impresora());
    const QVector<QPointF> puntos{{g.W * 0.3, g.H * 0.3}, {g.W * 0.5, g.H * 0.6}, {g.W * 0.7, g.H * 0.4}};
    DatosImpresion d;
    d.subtitulo = "Consulta";
    d.teselas = c.teselas;
    ImpresionMapa::Imprime(*v.lienzo, "Rerazer", d);
    if (c.marcas)
      d.marcas = [&](claseVistas& impresion) {
        EXPECT_EQ(impresion.Vista->deviceRect().size(), QSize(int(g.W), int(g.H)));
        QVector<Marca> m;
        for (QPointF p : puntos)
          m.append(c.forma == Marca::Forma::Circulo ? Marca{c.forma, p, 40, 20} : Marca{c.forma, p, 4, 30});
        return m;
      };
    const QString con = aPdf(QString(c.nombre) + " con.pdf");
    ImpresionMapa::Imprime(*v.lienzo, "Rerazer", d);
    EXPECT_TRUE(mensajes_.isEmpty());
    const PaginaPdf a(sin, 300), b(con, 300);
    ASSERT_TRUE(a.valida() && b.valida());
    // The marks by comparison with the page without them: black where each mark is, the rest alike.
    int distintos = 0, enMarcas = 0;
    const double r = 60.0 / Impresora().resolution() * 25.4;  // reach of a mark, mm
    for (int y = 0; y < b.imagen().height(); ++y)
      for (int x = 0; x < b.imagen().width(); ++x) {
        if (std::abs(qGray(a.imagen().pixel(x, y)) - qGray(b.imagen().pixel(x, y))) < 40) continue;
        ++distintos;
        const QPointF mm(x * 25.4 / 300, y * 25.4 / 300);
        for (QPointF p : puntos)
          if (QLineF(mm, enPagina(p)).length() < r) {
            ++enMarcas;
            break;
          }
      }
    EXPECT_EQ(distintos, enMarcas);
    for (QPointF px : puntos) {
      const QPointF p = enPagina(px);
      const double k = 25.4 / Impresora().resolution();
      if (!c.marcas) {
        EXPECT_EQ(distintos, 0);
      } else if (c.forma == Marca::Forma::Circulo) {
        // A ring 20 pixels wide on a radius of 40: black on it, the centre left free.
        for (QPointF dir : {QPointF(1, 0), QPointF(0, 1), QPointF(-0.7, -0.7)}) {
          const QPoint q = b.pixel(p.x() + dir.x() * 40 * k, p.y() + dir.y() * 40 * k);
          EXPECT_TRUE(EsOscuro(b.imagen().pixel(q)));
        }
        EXPECT_EQ(b.imagen().pixel(b.pixel(p.x(), p.y())), a.imagen().pixel(a.pixel(p.x(), p.y())));
      } else {
        // A box from the point 4 pixels on, under a pen of 30: a solid square.
        EXPECT_GT(b.oscuro(QRectF(p + QPointF(-8, -8) * k, p + QPointF(12, 12) * k)), 0.9);
      }
    }
    int azules = 0;
    for (int y = 0; y < b.imagen().height(); ++y)
      for (int x = 0; x < b.imagen().width(); ++x) {
        const QRgb q = b.imagen().pixel(x, y);
        azules += qBlue(q) > 180 && qRed(q) < 100 && qGreen(q) < 100;
      }
    EXPECT_EQ(azules > 50, c.azul) << azules;
  }
}

TEST_F(ImpresionMapaTest, AFailedPrintEndsItsPageAndTheNextOnePrints) {
  Ventana v(TipoLienzo::Parcelas, arbol_.mapaMunicipios(), "Relieve");
  ASSERT_TRUE(v.creada);
  DatosImpresion d;
  d.subtitulo = "Consulta de Parcelas";
  d.marcas = [](claseVistas&) -> QVector<Marca> {
    throw RunTimeError(13, "ConsultaParcelas", "No coinciden los tipos");
  };
  const QString fallido = aPdf("fallido.pdf");
  try {
    ImpresionMapa::Imprime(*v.lienzo, "Rerazer", d);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), RunTimeError::kObjectError1);
    EXPECT_EQ(e.description(), "No coinciden los tipos");
  }
  EXPECT_FALSE(v.mapa().ColVistas().Contiene("Impresion"));
  EXPECT_EQ(Hourglass::depth(), 0);
  EXPECT_EQ(PaginaPdf(fallido, 20).paginas(), 1);  // the document was ended

  // A key left taken by anyone: the print says so, and frees it for the next.
  claseVistas* pantalla = v.lienzo->vistaPantalla();
  ASSERT_TRUE(v.mapa().CreaVista(-1, "Impresion", "", nullptr, pantalla->Vista->dc()));
  d.marcas = nullptr;
  const QString ocupado = aPdf("ocupado.pdf");
  try {
    ImpresionMapa::Imprime(*v.lienzo, "Rerazer", d);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.description(), QString::fromUtf8("No se ha podido preparar el mapa para la impresión."));
  }
  EXPECT_FALSE(v.mapa().ColVistas().Contiene("Impresion"));
  EXPECT_FALSE(QFileInfo::exists(ocupado));  // no page was begun

  const QString bueno = aPdf("bueno.pdf");
  ImpresionMapa::Imprime(*v.lienzo, "Rerazer", d);
  const PaginaPdf p(bueno, 20);
  ASSERT_TRUE(p.valida());
  EXPECT_TRUE(p.texto().contains("Consulta de Parcelas"));
  EXPECT_TRUE(mensajes_.isEmpty());
}

}  // namespace
