#pragma once

// The result grid of the theme, look-up and query windows: builds a whole table (title, headings,
// widths, formats, rows) from the three recordsets of a table code and shows it in a model/view
// table. Columns and rows are counted from 0 as the windows count them (row 0 = headings); column
// objects from 1 by position.

#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <cstdint>

#include "platform/ado/ado.h"
#include "platform/grid/cColumna.h"

class QLabel;
class QTableView;
class ModeloTabla;

class TablaVXA3 : public QWidget {
  Q_OBJECT

 public:
  explicit TablaVXA3(QWidget* parent = nullptr);
  ~TablaVXA3() override;

  // --- loading ---
  // The NombresTablas row, the NombresCampos rows, the data rows; read by CargaDatos, which does
  // not keep them, so the caller may close them right after.
  void setRsTabla(ado::Recordset* rs) { rsTabla_ = rs; }
  void setRsCampos(ado::Recordset* rs) { rsCampos_ = rs; }
  void setRsDatos(ado::Recordset* rs) { rsDatos_ = rs; }
  // Builds the table; throws RunTimeError (a missing recordset, a metadata field that the data rows
  // lack) and then leaves the grid as it was.
  void CargaDatos(const QString& codTabla);
  // The grid keeps the flag by reference and reads its current value when a menu may open.
  void setExportacionActiva(bool* excelDisponible) { exportacionActiva_ = excelDisponible; }
  bool ExportacionActiva() const { return exportacionActiva_ && *exportacionActiva_; }

  // --- what was loaded ---
  QString TituloCaption() const { return titulo_; }
  void setTituloCaption(const QString& titulo);
  QString NomTabla() const { return nomTabla_; }
  // Rows including the heading row; columns.
  int filas() const;
  int Cols() const;
  QString TextMatrix(int fila, int columna) const;
  void setTextMatrix(int fila, int columna, const QString& texto);
  // The stored value of a data cell (fila from 1), unrounded by its format; Null when the cell is
  // Null or out of range.
  QVariant Valor(int fila, int columna) const;
  int NumColumnas() const { return static_cast<int>(columnas_.size()); }
  int NumRegistros() const;
  // Columns on show (not hidden).
  int CabVisibles() const;

  // Column object by position 1..NumColumnas or by field name (letter case ignored); nullptr when
  // there is none.
  cColumna* columna(int posicion) const;
  cColumna* columna(const QString& nomCampo) const;
  cColumna* operator()(int posicion) const { return columna(posicion); }
  cColumna* operator()(const QString& nomCampo) const { return columna(nomCampo); }
  QList<cColumna*>::const_iterator begin() const { return columnas_.cbegin(); }
  QList<cColumna*>::const_iterator end() const { return columnas_.cend(); }

  // Alignment code of grid column n: 4 centre, 7 right, else left.
  int AlineacionColumna(int n) const;
  // Spreadsheet colours (0x00BBGGRR) of the title and the headings; borders.
  int32_t ExcelColorTitulo() const { return excelColorTitulo_; }
  int32_t ExcelColorCabecera() const { return excelColorCabecera_; }
  bool ExcelConMarco() const { return excelConMarco_; }
  // Current width of grid column n in twips (the unit of NombresCampos.Ancho).
  double AnchoCol(int n) const;

  // --- selection and current cell ---
  // Grid row the user selected last (0: none or the heading row).
  int FilaSeleccionada() const { return filaSeleccionada_; }
  int FilaActual() const { return filaActual_; }
  void setFilaActual(int fila) { filaActual_ = fila; }
  int ColActual() const { return colActual_; }
  void setColActual(int col) { colActual_ = col; }
  QString TextoCelda() const { return TextMatrix(filaActual_, colActual_); }
  // Back colour (0x00BBGGRR or a system colour) of the current cell.
  void setColorCelda(int32_t color);
  int32_t ColorCelda() const;
  void setColorFondoTabla(int32_t color);
  int32_t ColorFondoTabla() const { return colorFondo_; }

  // --- layout ---
  // 3: repeated values of the key columns are joined into one cell (a key column joins only
  // within the runs of the key columns to its left); 0: no joining. A load clears both.
  void setCombinaCeldas(int modo);
  int CombinaCeldas() const { return combinaCeldas_; }
  void setCombinaColumna(int col, bool clave);
  bool CombinaColumna(int col) const { return columnasClave_.contains(col); }
  void OcultaColumna(int n);
  void MuestraColumna(int n);
  // Layout number: the grid shows at least n data rows (every row when there are fewer), and more,
  // up to every row, while the room down to the next control below it that shares some of its
  // width (or the window's bottom) allows; the rest scrolls. 0 asks for every row the room allows.
  // The grid sizes itself to its columns and rows; a label column whose texts are cut takes the
  // width they need as far as the room right of the grid allows.
  void setAjusteTabla(int32_t ajuste);
  int32_t AjusteTabla() const { return ajuste_; }
  // Width in twips of every column but the first / of the first column of the table on show; each
  // load starts again from the metadata widths. Reading gives the last value put, 0 when none was.
  void setAnchoColumnas(float twips);
  float AnchoColumnas() const { return anchoColumnas_; }
  void setAnchoPrimeraColumna(float twips);
  float AnchoPrimeraColumna() const { return anchoPrimeraColumna_; }
  // 3: rows in alternating colours; other values plain. A load goes back to plain.
  void setEstiloTabla(int estilo);
  int EstiloTabla() const { return estilo_; }
  // Kept for the windows that set them around a load; they change nothing on show.
  void setCargaCompleta(bool v) { cargaCompleta_ = v; }
  bool CargaCompleta() const { return cargaCompleta_; }
  void setOpcionCarga(bool v) { opcionCarga_ = v; }
  bool OpcionCarga() const { return opcionCarga_; }
  // Sizes and repaints again.
  void Refresca();

  // --- container properties in twips (15 twips a pixel) ---
  int Top() const;
  void setTop(int twips);
  int Left() const;
  void setLeft(int twips);
  int Width() const;
  void setWidth(int twips);
  int Height() const;
  void setHeight(int twips);
  bool Visible() const { return isVisible(); }
  void setVisible(bool visible) override;

  // The inner table (tests and the export read what it shows).
  QTableView* vista() const { return vista_; }

 signals:
  // Mouse press on the table or its headings: button 1 left, 2 right, 4 middle; shift 1 Shift,
  // 2 Ctrl, 4 Alt; x, y in twips on the grid.
  void PulsaRaton(int& button, int& shift, float& x, float& y);
  // The user selected a row (FilaSeleccionada tells which).
  void SeleccionaFila();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void ajusta();
  int limiteInferior(QWidget* padre, int ancho) const;
  bool columnaDeTexto(int columnaGrid) const;
  int anchoTexto(int columnaGrid) const;
  void anchosDeTexto(int sobrante);
  void avisaVecinas();
  void cabeceraLegible();
  void aplicaCombinacion();
  void aplicaAncho(int desde, int hasta, float twips);
  int anchoPorDefecto(int columnaGrid) const;
  void seleccionaFila(int filaGrid);
  void vigilaPadre();

  ado::Recordset* rsTabla_ = nullptr;
  ado::Recordset* rsCampos_ = nullptr;
  ado::Recordset* rsDatos_ = nullptr;
  bool* exportacionActiva_ = nullptr;

  QLabel* etiquetaTitulo_ = nullptr;
  QTableView* vista_ = nullptr;
  ModeloTabla* modelo_ = nullptr;

  QString titulo_;
  QString nomTabla_;
  QList<cColumna*> columnas_;
  int32_t excelColorTitulo_ = 0;
  int32_t excelColorCabecera_ = 0;
  bool excelConMarco_ = false;

  int filaSeleccionada_ = 0;
  int filaActual_ = 0;
  int colActual_ = 0;
  int32_t colorFondo_ = static_cast<int32_t>(0x80000005u);  // window background

  int combinaCeldas_ = 0;
  QList<int> columnasClave_;
  QVector<int> anchoDado_;  // each column's width before labels widen it: metadata, set, or dragged
  // The width each label column's texts need, measured once per load and font (-1: not yet):
  // every layout pass asks for it.
  mutable QVector<int> anchoTexto_;
  mutable QFont fuenteTexto_;
  int32_t ajuste_ = 0;
  float anchoColumnas_ = 0;
  float anchoPrimeraColumna_ = 0;
  int estilo_ = 0;
  bool cargaCompleta_ = false;
  bool opcionCarga_ = false;
  bool ajustando_ = false;
  bool porTeclado_ = false;
  QWidget* padreVigilado_ = nullptr;
};
