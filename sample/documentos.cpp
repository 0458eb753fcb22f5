/*
 * Draws and writes the documents of the data folder: PDF maps, pictures and HTML pages, several of
 * them showing the province outline. PDFs are composed in memory, get a fixed creation time and go
 * to disk with the pages through one checked write, while images are saved by Qt directly. The
 * outline drawing is shared by PDFs and pictures and needs the contour and extension of the
 * province filled in first. Target folders must already exist, and a failed write ends the run of
 * the calling function with an exception.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <stdexcept>

#include "sample/medios.h"

namespace muestra {
namespace {

// Replaces an existing file, since WriteOnly truncates. A short write counts as a failure just
// like a failed open, and neither the folder nor its parents are created here.
void guarda(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
    throw std::runtime_error("No se puede escribir " + ruta.toStdString());
}

// The province outline fitted into a rectangle of the page.
void dibujaContorno(QPainter& p, const QRectF& caja, const Provincia& pr, const QColor& relleno) {
  const QRectF e = pr.extension;
  // The smaller ratio keeps the proportions and makes both dimensions fit. The outline spans
  // 159718 by 149521 m, so a 400 by 230 box gives min(0.00250, 0.00154), and the drawing is about
  // 246 wide and 230 high. An extension without width or height would divide by zero.
  const double s = std::min(caja.width() / e.width(), caja.height() / e.height());
  QPainterPath camino;
  for (int i = 0; i < pr.contorno.size(); ++i) {
    // UTM northings grow upwards and page coordinates downwards, so y is measured from the bottom
    // of the box. In this rectangle e.top() is the smallest northing, which makes the southernmost
    // point land on caja.bottom().
    const QPointF q(caja.left() + (pr.contorno[i].x() - e.left()) * s,
                    caja.bottom() - (pr.contorno[i].y() - e.top()) * s);
    i == 0 ? camino.moveTo(q) : camino.lineTo(q);
  }
  camino.closeSubpath();
  // The brush and the black pen stay set on the painter after return, so a caller that wants
  // another text colour must set its pen after this call.
  p.setBrush(relleno);
  p.setPen(QPen(Qt::black, 2));
  p.drawPath(camino);
}

}  // namespace

const QVector<std::pair<int, QString>>& mapasTematicos() {
  // The number gives both the file name and the heading of a map, so it has to be unique: a
  // repeated one would overwrite the earlier PDF.
  static const QVector<std::pair<int, QString>> m = {
      {121, "Fracción de cabida cubierta"},
      {122, "Distribución espacial"},
      {123, "Composición específica"},
      {124, "Forma principal de masa y edad en masas coetáneas o regulares"},
      {131, "Cantidad de pies mayores"},
      {132, "Volumen maderable con corteza de todas las especies"},
      {133, "Incremento anual del volumen con corteza"},
      {151, "Altitud"},
      {152, "Pendiente"},
      {153, "Orientación"},
      {161, "Rocosidad"},
      {162, "Clase de suelo. Textura"},
      {163, "Tipo y reacción del suelo"},
      {164, "Contenido en materia orgánica"},
      {211, "Erosión"},
      {221, "Modelo de combustible"},
      {222, "Espesor de la capa protectora"},
      {311, "Trabajos de preparación del suelo"},
      {321, "Tratamientos culturales del vuelo"},
      {411, "Aspectos socioeconómicos"},
      {511, "Red viaria"},
      {512, "Vías pecuarias"},
      {521, "Infraestructuras de uso forestal"},
      {531, "Infraestructuras de uso recreativo"},
      {611, "Régimen de propiedad"},
      {621, "Régimen de protección"},
      {631, "Régimen cinegético"},
      {821, "Valoración económica: aspecto productivo"},
      {831, "Valoración económica: aspecto recreativo"},
      {841, "Valoración económica: aspecto ambiental"},
      {851, "Valoración económica: aspecto económico"},
  };
  return m;
}

void escribePdf(const QString& ruta, const QString& encabezado, const QString& subtitulo,
                const Provincia& p) {
  QByteArray datos;
  {
    // The inner block matters: leaving it destroys the painter, then the writer, then the buffer,
    // and only then does datos hold the finished PDF. Patching or saving inside the block would
    // work on an incomplete document.
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter w(&buffer);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Landscape);
    // At 72 dots per inch one unit is one point, so the pixel sizes and offsets below can be read
    // as points.
    w.setResolution(72);
    w.setTitle(encabezado);
    w.setCreator(QStringLiteral("Provincia de muestra VXA3"));
    // One face only: the writer lists its fonts in an order that changes from run to run.
    QPainter pt(&w);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(30);
    pt.setFont(f);
    const QRect pagina = pt.viewport();
    pt.drawText(QRect(0, 20, pagina.width(), 40), Qt::AlignCenter, encabezado);
    f.setPixelSize(18);
    pt.setFont(f);
    pt.drawText(QRect(0, 65, pagina.width(), 30), Qt::AlignCenter, subtitulo);
    // The box starts at 110, below the subtitle that ends at 95, and ends at height - 60. That
    // leaves 20 units before the footer, which begins at height - 40.
    dibujaContorno(pt, QRectF(pagina.width() * 0.2, 110, pagina.width() * 0.6, pagina.height() - 170), p,
                   QColor(170, 210, 150));
    f.setPixelSize(11);
    pt.setFont(f);
    pt.drawText(QRect(0, pagina.height() - 40, pagina.width(), 20), Qt::AlignCenter,
                QStringLiteral("Sevilla (41). Coordenadas UTM, huso 30, ETRS89"));
  }
  // Qt stamps the creation time: the digits become a fixed date, so offsets and bytes stay the same.
  const QByteArray marca("/CreationDate (D:");
  // The marker is followed by fourteen digits, year to second, and the replacement has the same
  // length. A different length would shift the byte positions that the PDF cross-reference table
  // records. The loop ends when indexOf returns -1.
  for (qsizetype i = datos.indexOf(marca); i >= 0; i = datos.indexOf(marca, i + 1))
    datos.replace(i + marca.size(), 14, QByteArrayLiteral("20090101000000"));
  guarda(ruta, datos);
}

void escribeMapasPdf(const QString& carpeta, const Provincia& p) {
  // Number 121, for example, yields mapa121.pdf with the heading "Mapa 121" and the list's title
  // as subtitle.
  for (const auto& [numero, titulo] : mapasTematicos())
    escribePdf(QDir(carpeta).filePath(QStringLiteral("mapa%1.pdf").arg(numero)),
               QStringLiteral("Mapa %1").arg(numero), titulo, p);
}

void escribeImagenes(const QString& carpetaDatos, const Provincia& p) {
  const QDir dir(carpetaDatos);
  // Draws one 480 by 320 picture; format and extension are passed separately, so they must agree.
  // The 90 is the quality setting that matters for JPEG.
  auto lamina = [&](const QString& ruta, const QString& texto, const QColor& fondo, const char* formato) {
    QImage im(480, 320, QImage::Format_RGB32);
    im.fill(fondo);
    QPainter pt(&im);
    // The box takes rows 50 to 280, clear of the caption above it. The fill is the background made
    // 40 % brighter, so a green of 96 becomes about 134.
    dibujaContorno(pt, QRectF(40, 50, 400, 230), p, fondo.lighter(140));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(22);
    f.setBold(true);
    pt.setFont(f);
    pt.setPen(Qt::white);
    pt.drawText(QRect(0, 8, 480, 36), Qt::AlignCenter, texto);
    // The painter is closed before saving, so that all drawing has reached the image.
    pt.end();
    if (!im.save(ruta, formato, 90)) throw std::runtime_error("No se puede escribir " + ruta.toStdString());
  };
  // Flag: green, white, green, as a small icon.
  QImage bandera(32, 32, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the area around the bars must be cleared explicitly.
  bandera.fill(Qt::transparent);
  {
    QPainter pt(&bandera);
    // Three bars of 7 rows each start at 6, 13 and 20 and so meet without a gap, covering rows 6
    // to 26.
    pt.fillRect(2, 6, 28, 7, QColor(0, 122, 51));
    pt.fillRect(2, 13, 28, 7, Qt::white);
    pt.fillRect(2, 20, 28, 7, QColor(0, 122, 51));
  }
  if (!bandera.save(dir.filePath("imagenes/banderita.ico"), "ICO"))
    throw std::runtime_error("No se puede escribir banderita.ico");
  const QVector<std::pair<const char*, const char*>> laminas = {
      {"Unidadesvegetacion.jpg", "Unidades de vegetación"},
      {"Coniferasfrondosas.jpg", "Coníferas y frondosas"},
      {"Especies.jpg", "Especies dominantes"},
      {"LogoVXA3.jpg", "VXA3"},
      {"Vivero.jpg", "Viveros forestales"},
      {"Casaforestal.jpg", "Casas forestales"},
      {"Basesmediosaereos.jpg", "Bases de medios aéreos"},
      {"Areasrecreativas.jpg", "Áreas recreativas"},
      {"Refugio.jpg", "Refugios"},
      {"Estacioninvierno.jpg", "Estaciones de invierno"},
      {"Centrointerpretacion.jpg", "Centros de interpretación"}};
  for (const auto& [nombre, texto] : laminas)
    lamina(dir.filePath(QStringLiteral("imagenes/") + nombre), QString::fromUtf8(texto), QColor(0, 96, 0),
           "JPG");
  lamina(dir.filePath("41-901.bmp"), QStringLiteral("Superficie: VXA2 y VXA3"), QColor(0, 64, 96), "BMP");
  lamina(dir.filePath("41-902.bmp"), QStringLiteral("Existencias: VXA2 y VXA3"), QColor(96, 64, 0), "BMP");
}

void escribePaginas(const QString& carpetaDatos, const Provincia& p) {
  const QDir dir(carpetaDatos);
  auto pagina = [](const QString& titulo, const QString& cuerpo) {
    // The two-argument arg fills all markers in one pass, so a percent sign with a digit inside
    // the body text is not taken for a marker. Nothing is escaped: titles and bodies must already
    // be valid HTML.
    return (QStringLiteral(
                "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                "</head>\n<body style=\"font-family: sans-serif; background: #ffffff; color: #004000\">\n"
                "<h1>%1</h1>\n%2\n</body>\n</html>\n")
                .arg(titulo, cuerpo))
        .toUtf8();
  };
  guarda(dir.filePath("vxainternet/vxa3/indexvxa3.htm"),
         pagina("El Tercer Inventario de Sevilla",
                "<p><img src=\"logo.png\" alt=\"Logotipo del VXA3\" width=\"160\"></p>\n"
                "<p>Presentación de los resultados del tercer inventario de la provincia de Sevilla.</p>\n"
                "<ul>\n<li><a href=\"metodologia.htm\">Metodología</a></li>\n"
                "<li><a href=\"resultados.htm\">Principales resultados</a></li>\n</ul>"));
  guarda(dir.filePath("vxainternet/vxa3/metodologia.htm"),
         pagina("Metodología",
                "<p>Las parcelas de muestreo se sitúan en los nudos de una malla de un kilómetro sobre el "
                "monte arbolado; en cada una se miden los pies mayores y se estima la regeneración.</p>\n"
                "<p><a href=\"indexvxa3.htm\">Volver</a></p>"));
  int parcelas = 0;
  // Treeless plots carry stratum "00" and are left out, as are those of tipo "2". Records are
  // counted, so a plot number stored under two class combinations adds two.
  for (const Parcela& pc : p.parcelas)
    if (pc.estrato != "00" && pc.tipo != "2") ++parcelas;
  guarda(dir.filePath("vxainternet/vxa3/resultados.htm"),
         pagina("Principales resultados",
                QStringLiteral("<p>Recintos del mapa forestal: %1. Parcelas de muestreo medidas: %2.</p>\n"
                               "<p><a href=\"indexvxa3.htm\">Volver</a></p>")
                    .arg(p.recintos.size())
                    .arg(parcelas)));
  // The width of 160 matches the img element of the index page, which expects logo.png beside it.
  QImage logo(160, 100, QImage::Format_RGB32);
  logo.fill(QColor(0, 128, 0));
  {
    QPainter pt(&logo);
    pt.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(36);
    f.setBold(true);
    pt.setFont(f);
    pt.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("VXA3"));
  }
  if (!logo.save(dir.filePath("vxainternet/vxa3/logo.png"), "PNG"))
    throw std::runtime_error("No se escribe logo.png");
  guarda(dir.filePath(QStringLiteral("vxainternet/Diseñoinventario/indexdiseñoinventario.htm")),
         pagina("Diseño del inventario",
                "<p>Estratificación por especie dominante y fracción de cabida cubierta; "
                "muestreo sistemático con parcelas circulares concéntricas de 5, 10, 15 y 25 m.</p>"));
  escribePdf(dir.filePath("vxainternet/Biodiversidad/41Bio.pdf"), QStringLiteral("Biodiversidad"),
             QStringLiteral("Indicadores de biodiversidad forestal de Sevilla"), p);
  // Writes 41GraRe1.pdf to 41GraRe4.pdf directly in the data folder, not under vxainternet.
  for (int i = 1; i <= 4; ++i)
    escribePdf(dir.filePath(QStringLiteral("41GraRe%1.pdf").arg(i)), QStringLiteral("Regeneración"),
               QStringLiteral("Gráfico de la categoría de desarrollo %1").arg(i), p);
}

}  // namespace muestra
