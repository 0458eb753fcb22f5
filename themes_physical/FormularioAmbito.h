#pragma once

// The frame every theme window is made of. A theme window derives from it, builds its controls
// with the Crea* helpers (which give them the theme look and their objectName) and fills these
// slots:
//   InicializaAmbito()  what the window does each time it becomes the active child (first show
//                       included); only switching between children of the main window counts,
//                       not coming back from a look-up window or another program.
//   AlDescargar()       the close; by default empties panels 2 to 4 and ConsultaActual (which
//                       the catalogue's conservaConsulta keeps).
// and uses these services:
//   ConectaOpcion       an option button whose Click runs on a user's press and whenever the
//                       selection reaches it otherwise (from code, or the focus rule).
//   ConectaRejilla      the right-click export menu of a result grid.
//   ConectaColumnas     a column-choice array of check boxes over one grid;
//                       AplicaColumnasVisibles and EstadoControlArray work on it.
//   EjecutaCarga        a table button's handler: hourglass, the window's error box, exit block.
//   CargaRejilla        CargaTabla plus the empty-table message.
//   FilaTabla/CargaFila a table button given as values (optional): a window keeps code only for
//                       the buttons whose steps are irregular.
//   AbreMapa            the PDF map "\pdf\mapaNNN.pdf" under RutaDatos.
//   MuestraEstratos     the strata look-up window.
// Key preview (Enter as Tab) is on unless the window turns it off with PonVistaPreviaTeclado.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TablaVXA3;

class FormularioAmbito : public QWidget {
  Q_OBJECT

 public:
  // nombre: the window's name (objectName); caption: its title and the title of its error boxes.
  FormularioAmbito(const QString& nombre, const QString& caption, QWidget* parent = nullptr);
  // A catalogued window (core/CatalogoVentanas.h): the caption is the catalogue's.
  explicit FormularioAmbito(const char* nombre, QWidget* parent = nullptr);
  ~FormularioAmbito() override;

  bool VistaPreviaTeclado() const { return vistaPrevia_; }

  // The grid context menu: the one right-click protocol of core/PopUp.h (PopUp::PulsaRatonTabla);
  // TablaExportar points at the grid for exactly as long as the menu is up. The menu is PopUp's
  // unless a replacement is set (PopUp::EstableceMenu; tests that only look at the protocol).
  using MenuTabla = std::function<void(TablaVXA3* rejilla)>;
  static MenuTabla EstableceMenuTabla(MenuTabla menu);
  static void PulsaRatonTabla(TablaVXA3* rejilla, int boton);

  // Runs when a child of the main window becomes the active one (the main window's work area
  // reports it); the frame tells a real activation from a return to the same child.
  static void NotificaHijaActiva(QWidget* hija);

  // Sets Value (when marcar) and then Enabled of every box, in index order.
  static void EstadoControlArray(const QList<QCheckBox*>& arreglo, bool habilitado = true,
                                 bool marcar = false);

  // A table button of the usual shape, for one option of the window.
  struct FilaTabla {
    QString caption;    // the button's caption
    QString codigo;     // the table
    QString titulo;     // panel 4; empty: the loaded table's own title
    int top = 0;        // the grid's top before the load, twips
    int ajuste = 0;     // its AjusteTabla after the load
    QString gemela;     // the twin table in the second grid; empty: none
    int topGemela = 0;  // the twin's own values after its load
    int ajusteGemela = 0;
    float anchoGemela = 0;  // its first column's width, twips; 0 leaves it
    int mapa = 0;           // the map number (AbreMapa) of the option; 0: none
    // Optional, for the windows whose buttons go beyond the usual shape:
    bool conservaTop = false;    // the grid keeps its top (top unused)
    float anchoAntes = 0;        // the grid's first column before the load, twips; 0 leaves it
    float ancho = 0;             // and after it
    bool sinAviso = false;       // an empty table is not told (CargaTabla's own messages only)
    bool soloTrasCarga = false;  // panel 4 and the twin only once the grid shows its table
    bool gemelaDebajo = false;   // the twin 10 twips below the grid's lower edge (topGemela unused)
    int altoGemela = 0;          // the twin's height after its load, twips; 0 leaves it
  };
  // Twips to a widget's geometry (platform/base/twips.h).
  static void Coloca(QWidget* control, int left, int top, int width, int height);

 protected:
  virtual void InicializaAmbito() = 0;
  virtual void AlDescargar();

  void PonVistaPreviaTeclado(bool on) { vistaPrevia_ = on; }
  // The treeless-land windows word their error box "¡Se ha producido un error!".
  void PonErrorCompacto(bool on) { errorCompacto_ = on; }

  // --- controls with the theme look ---
  QLabel* CreaTitulo(const QString& nombre, const QString& texto, double puntos = 13.5);
  QGroupBox* CreaMarco(const QString& nombre, const QString& texto, QWidget* padre = nullptr);
  QRadioButton* CreaOpcion(const QString& nombre, const QString& texto, QWidget* padre);
  QPushButton* CreaBotonTabla(const QString& nombre, const QString& texto, QWidget* padre = nullptr);
  // Picture buttons: the picture above the caption.
  QToolButton* CreaBotonMapa(const QString& nombre, const QString& texto);
  QToolButton* CreaBotonEstratos(const QString& nombre, const QString& texto = QStringLiteral("&Estratos"));
  TablaVXA3* CreaRejilla(const QString& nombre);
  // A dark-green page added to the tab strip, named PestanaN by its place.
  static QWidget* AnadePestana(QTabWidget* tab, const QString& caption);

  // --- behaviours ---
  void ConectaOpcion(QRadioButton* opcion, std::function<void()> click);
  // Selects the option from code; its Click runs when the selection changes.
  static void SeleccionaOpcion(QRadioButton* opcion);
  void ConectaRejilla(TablaVXA3* rejilla);
  // Box i stands for column i + 1 + desplazamiento of the grid.
  void ConectaColumnas(const QList<QCheckBox*>& arreglo, TablaVXA3* rejilla, int desplazamiento = 0);
  void AplicaColumnasVisibles(const QList<QCheckBox*>& arreglo);
  // Hourglass, then the handler; a RunTimeError shows the window's error box (in the wording
  // PonErrorCompacto chose); the default pointer comes back and pending events run at the end.
  void EjecutaCarga(const std::function<void()>& handler);
  // CargaTabla with the empty-table message; true when the table is on show.
  bool CargaRejilla(TablaVXA3* rejilla, const QString& codTabla, const QString& filtro = {});
  // Panel 4, the table in rejilla and the twin in gemela as the row says (inside EjecutaCarga);
  // true when rejilla shows its table.
  bool CargaFila(const FilaTabla& fila, TablaVXA3* rejilla, TablaVXA3* gemela = nullptr);
  // Opens RutaDatos\pdf\mapaNNN.pdf in the default program; the outcome is not looked at.
  static void AbreMapa(int numero);
  static void MuestraEstratos();

  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Activa();
  void DaFocoInicial();
  void VigilaArea();

  struct Columnas {
    QList<QCheckBox*> casillas;
    QPointer<TablaVXA3> rejilla;
    int desplazamiento = 0;
  };
  QList<Columnas> columnas_;
  bool vistaPrevia_ = true;
  bool errorCompacto_ = false;
  bool mostrada_ = false;
  bool focoDado_ = false;
  bool descargada_ = false;
};
