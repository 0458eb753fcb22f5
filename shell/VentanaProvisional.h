#pragma once

// The stand-in of a window that is not built yet: a child named as the window, with its title,
// so that every command of the main window leads somewhere.

#include <QWidget>

class VentanaProvisional : public QWidget {
  Q_OBJECT

 public:
  VentanaProvisional(const QString& nombre, const QString& titulo, QWidget* padre = nullptr);
};
