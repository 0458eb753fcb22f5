#pragma once

// "Selección Otra Información": the point infrastructure of the province by kind. The chosen kind's
// table fills the grid; a search by one field (or "&Todos") lists the rows that have coordinates,
// which the map beside it shows as boxes in the kind's colour; a picked row centres the map on
// itself, marked red and named.

#include <QString>
#include <QWidget>
#include <optional>

class ComboBox;
class LienzoMapa;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TablaVXA3;
class claseVistas;
struct ClaseInfraestructura;

class ConsultaInfraestructura : public QWidget {
  Q_OBJECT

 public:
  explicit ConsultaInfraestructura(QWidget* parent = nullptr);
  ~ConsultaInfraestructura() override;

  // Table code of the last kind chosen; empty until then.
  QString TablaActual;
  // The free text of the print dialog, kept for the window's lifetime.
  QString TextoLibre;

  // Whether the province database has the table (letter case ignored).
  static bool ExisteTabla(const QString& nombre);

  LienzoMapa* Ventana() const { return Ventana_; }
  TablaVXA3* grdDatos() const { return grdDatos_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Load();
  void OpcionClick(const ClaseInfraestructura& clase);
  void CboInfraestructuraClick();
  void CboInfraestructuraValidate();
  void cmdBuscarClick();
  void cmdTodosClick();
  void cmdImprimirClick();
  // The printed page of the screen view with the rows marked (the button's dialog comes first).
  void ImprimeMapa();
  // Loads the kind's rows with coordinates under the condition; false when the search failed.
  void Busca(const QString& condicion, const QVariantList& valores);
  void grdDatosSeleccionaFila();
  void Preambulo();
  void Superposicion(int index, claseVistas& vista);
  // The map point of grid row fila (columns 0 and 1); none when the row has no coordinates.
  std::optional<QPointF> Punto(int fila) const;
  void HabilitaBusqueda(bool habilitada);

  QLabel* Titulo1_ = nullptr;
  QGroupBox* FrameInfraestructura_ = nullptr;
  ComboBox* CboInfraestructura_ = nullptr;
  ComboBox* cboOperador_ = nullptr;
  ComboBox* cboDatos_ = nullptr;
  QLineEdit* txtDatosNum_ = nullptr;
  QToolButton* cmdBuscar_ = nullptr;
  QToolButton* cmdTodos_ = nullptr;
  QToolButton* cmdImprimir_ = nullptr;
  QLabel* lblTotalParcelas_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  TablaVXA3* grdDatos_ = nullptr;
  LienzoMapa* Ventana_ = nullptr;
  // The field the operator list was made for (-1 none), so leaving the list unchanged keeps it.
  int campoValidado_ = -1;
  // The selected row the paint's preamble found, and its pixel.
  int filaMarcada_ = 0;
  QPointF pixelMarcado_;
  bool descargada_ = false;
};
