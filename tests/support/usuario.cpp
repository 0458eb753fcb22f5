/*
 * Stands in for the desktop during tests: message boxes and opened documents go into lists. The
 * free functions click a button, count whole rows and drain events.
 */
#include "tests/support/usuario.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTest>

#include "platform/base/desktop_service.h"

LoQueVeElUsuario::LoQueVeElUsuario() {
  msg::setHandler([this](const msg::Request& r) {
    mensajes.push_back(r);
    return msg::Answer::Ok;
  });
  desktop::setHandler([this](desktop::Verb, const QString& ruta) {
    documentos << ruta;
    return true;
  });
}

LoQueVeElUsuario::~LoQueVeElUsuario() {
  // The handlers hold this object's address, so both are removed before it dies.
  msg::setHandler({});
  desktop::setHandler({});
}

void Pulsa(QWidget* ventana, const char* nombre) {
  auto* b = ventana->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_NE(b, nullptr) << nombre;
  QTest::mouseClick(b, Qt::LeftButton);
}

int FilasALaVista(const QTableView* tabla) {
  int n = 0;
  for (int f = 0; f < tabla->model()->rowCount(); ++f) {
    const QRect r = tabla->visualRect(tabla->model()->index(f, 0));
    // QRect's bottom is inclusive: a 20-pixel row at top 80 ends at 99 and fits a viewport of 100.
    if (r.isValid() && r.top() >= 0 && r.bottom() < tabla->viewport()->height()) ++n;
  }
  return n;
}

void VaciaEventos() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    // processEvents alone leaves deleteLater objects waiting, so deferred deletions are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
