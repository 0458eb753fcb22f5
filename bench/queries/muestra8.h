#pragma once

// The sample province at --escala 8 that the query benches share (build/bench/muestra8), written
// by the generator on the first run of any of them.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <cstdio>

#include "platform/base/message_service.h"

inline QString CarpetaMuestra8() { return QStringLiteral(VXA_MUESTRA8); }

// False when the generator failed.
inline bool GeneraMuestra8() {
  const QString carpeta = CarpetaMuestra8();
  if (QFileInfo::exists(carpeta + "/41/41.mdb")) return true;
  std::fprintf(stderr, "Generando la provincia de muestra a escala 8 en %s ...\n", qPrintable(carpeta));
  QDir().mkpath(carpeta);
  return QProcess::execute(QStringLiteral(VXA_MUESTRA),
                           {"--destino", carpeta, "--escala", "8", "--sin-variantes", "--chmcmd",
                            QStringLiteral(VXA_CHMCMD)}) == 0;
}

// A box would wait for a user: its text goes to the console instead.
inline void MensajesALaConsola() {
  msg::setHandler([](const msg::Request& r) {
    std::fprintf(stderr, "Mensaje: %s\n", qPrintable(r.text));
    return msg::Answer::Ok;
  });
}
