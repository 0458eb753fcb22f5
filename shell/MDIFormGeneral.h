#pragma once

// The main window: menus, the 43-position toolbar, the six status panels, the switching of the
// data commands and the end of the program.

#include <QHash>
#include <QMainWindow>
#include <QVector>

#include "core/VentanaPrincipal.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class Aplicacion;

class MDIFormGeneral : public QMainWindow, public VentanaPrincipal {
  Q_OBJECT

 public:
  explicit MDIFormGeneral(Aplicacion* aplicacion);
  ~MDIFormGeneral() override;

  // VentanaPrincipal
  QString TextoPanel(int panel) const override;
  void PonTextoPanel(int panel, const QString& texto) override;
  void PonImagenPanel(int panel, const QIcon& imagen) override;
  QWidget* HijaActiva() const override;
  void Habilitar(bool onOff) override;
  QIcon Imagen(int indice) const override;
  QWidget* Ventana() override { return this; }
  QWidget* AnadeHija(QWidget* ventana) override;
  void ActivaHija(QWidget* ventana) override;

  QMdiArea* Area() const { return area_; }
  QToolBar* Toolbar1() const { return toolbar_; }
  // The toolbar button of a key, or nullptr.
  QAction* Boton(const QString& clave) const;
  // What a press of a toolbar button does; an unknown key does nothing.
  void ButtonClick(const QString& clave);

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CreaMenus();
  void CreaBarra();
  void CreaEstado();
  void Carga();
  void AbrePagina(const QString& ruta, const QString& titulo, bool desdeBarra);
  void AbreBiodiversidad();
  void MuestraTecnico(int opcion);
  void AbreAyuda();
  void RellenaMenuVentana();
  void ActualizaFechaHora();

  Aplicacion* aplicacion_;
  QMdiArea* area_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QMenu* menuVentana_ = nullptr;
  QVector<QAction*> conmutados_;  // switched by Habilitar
  QHash<QString, QAction*> botones_;
  QLabel* paneles_[7] = {};
  QLabel* bandera_ = nullptr;
  QTimer* reloj_ = nullptr;
  bool cerrando_ = false;
};
