#pragma once

// The sample province's two databases as the tests of the sample open them.

#include <QString>
#include <QVariantList>
#include <cstddef>

#include "platform/ado/ado.h"

ado::ConnectionPtr provincia();
ado::ConnectionPtr auxiliar();
ado::Recordset abre(const QString& sql, const ado::ConnectionPtr& c, const QVariantList& params = {});

// An SQL text of a window and the fewest rows it must return on the sample.
struct ConsultaMinima {
  const char* sql;
  bool auxiliar;  // on "Auxiliar.mdb", else on "41.mdb"
  long minimo;
};

void CompruebaConsultas(const ConsultaMinima* casos, std::size_t n);
template <std::size_t N>
void CompruebaConsultas(const ConsultaMinima (&casos)[N]) {
  CompruebaConsultas(casos, N);
}
