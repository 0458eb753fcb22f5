/*
 * Opens each of the two sample databases once, on first use, and keeps the connection in a
 * function-local static for later callers. CompruebaConsultas picks one per case, runs the SQL
 * through abre and checks the row count.
 */
#include "tests/sample/bases_muestra.h"

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

ado::ConnectionPtr provincia() {
  static ado::ConnectionPtr c = ado::Connection::open(testpaths::programDir("41/41.mdb"));
  return c;
}

ado::ConnectionPtr auxiliar() {
  static ado::ConnectionPtr c = ado::Connection::open(testpaths::programDir("Auxiliar.mdb"));
  return c;
}

ado::Recordset abre(const QString& sql, const ado::ConnectionPtr& c, const QVariantList& params) {
  ado::Recordset rs;
  rs.open(sql, c, params);
  return rs;
}

void CompruebaConsultas(const ConsultaMinima* casos, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const ConsultaMinima& c = casos[i];
    SCOPED_TRACE(c.sql);
    ado::Recordset rs;
    // A query that throws ends this function, so the cases after it don't run.
    ASSERT_NO_THROW(rs = abre(QString::fromUtf8(c.sql), c.auxiliar ? auxiliar() : provincia()));
    EXPECT_GE(rs.recordCount(), c.minimo);
  }
}
