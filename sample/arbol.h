#pragma once

// The program folder and the province data tree, and the variant trees with deliberate gaps.

#include <QString>
#include <QStringList>

namespace muestra {

struct OpcionesArbol {
  QString destino;  // the program folder
  int escala = 1;
  QString chmcmd = QStringLiteral("chmcmd");
  bool variantes = true;
};

struct Variante {
  QString nombre;          // folder below destino/variantes
  QString falta;           // path below the variant's program folder left out; empty: none
  QStringList sentencias;  // changes to its copy of 41.mdb
  QString descripcion;
};

// The variant trees: one per piece that the data-location check looks for (but the data folder
// itself, which cannot be missing while the database inside it exists), and the other error paths.
const QVector<Variante>& variantes();

// Writes everything; returns a short summary for the build log.
QString generaArbol(const OpcionesArbol& opciones);

}  // namespace muestra
