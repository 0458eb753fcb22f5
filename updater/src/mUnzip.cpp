/*
 * Runs the unzip library for one archive object and routes the library's callbacks back to that
 * object. RunUnzip stores the object in ActiveUnzip and resets PasswordRefused before it calls the
 * library, and the callbacks find their target through those two globals, since no context is
 * passed to them. Names and messages are converted from UTF-8 and get backslashes before they
 * reach the object. Each callback catches every exception itself, so none unwinds into the
 * library.
 */
#include "updater/src/mUnzip.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

#include "updater/src/ErrorEjecucion.h"
#include "updater/src/cUnzip.h"

namespace mUnzip {

QPointer<cUnzip> ActiveUnzip;
bool PasswordRefused = false;

namespace {
constexpr int kMaxNombres = 1023;
constexpr size_t kMaxNombreReemplazo = 32801;
constexpr int kMaxContrasena = 254;

// Reads at most `maximo` bytes, so text without a terminator within that limit is cut there; null
// gives an empty string.
QString leeTexto(const char* texto, size_t maximo) {
  if (!texto) return {};
  return QString::fromUtf8(texto, qsizetype(strnlen(texto, maximo)));
}

// The smaller of `cuantos` and the list's size decides how many names are copied; a zero or
// negative count gives an empty list.
std::vector<std::string> aLista(const QStringList& nombres, int cuantos) {
  std::vector<std::string> lista;
  for (int i = 0; i < cuantos && i < nombres.size(); ++i) lista.push_back(nombres[i].toUtf8().toStdString());
  return lista;
}
}  // namespace

QString ReplaceSlashes(const QString& nombre) {
  QString resultado = nombre;
  // Starts at 1 to keep a leading slash: "/a/b" becomes "/a\b".
  for (qsizetype i = 1; i < resultado.size(); ++i)
    if (resultado[i] == QLatin1Char('/')) resultado[i] = QLatin1Char('\\');
  return resultado;
}

void SplitEntryName(const QString& nombre, QString& carpeta, QString& fichero) {
  // Only replaced slashes split: a leading "/" stays part of the name.
  qsizetype ultima = -1;
  // Searches the original name, so a backslash already in it is not taken for a separator.
  // Replacement is one character for one, so the index fits both strings: "a/b/c.txt" gives 3,
  // folder "a\b" and file "c.txt".
  for (qsizetype i = 1; i < nombre.size(); ++i)
    if (nombre[i] == QLatin1Char('/')) ultima = i;
  const QString cambiado = ReplaceSlashes(nombre);
  if (ultima < 0) {
    carpeta.clear();
    fichero = cambiado;
  } else {
    carpeta = cambiado.left(ultima);
    fichero = cambiado.mid(ultima + 1);
  }
}

int RunUnzip(cUnzip* archivo, unzip::Options& opciones, int includeCount, const QStringList& includeNames,
             int excludeCount, const QStringList& excludeNames) {
  ActiveUnzip = archivo;
  // Checked before the library is called; the pointer is cleared so a rejected call leaves no
  // active object.
  if (includeCount > kMaxNombres || excludeCount > kMaxNombres) {
    ActiveUnzip = nullptr;
    throw ErrorEjecucion(
        9, QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(".Ravelon"),
        QStringLiteral("La lista de entradas admite como mucho 1023 nombres"));
  }
  unzip::Callbacks callbacks;
  callbacks.print = PrintCallback;
  callbacks.replace = ReplaceCallback;
  callbacks.password = PasswordCallback;
  callbacks.fileInfo = FileInfoCallback;
  callbacks.service = ServiceCallback;
  // A refusal lasts for one run only.
  PasswordRefused = false;
  return unzip::run(aLista(includeNames, includeCount), aLista(excludeNames, excludeCount), opciones,
                    callbacks);
}

int PrintCallback(const char* texto, unsigned long longitud) {
  try {
    if (longitud >= 2 && longitud <= 1023 && ActiveUnzip) {
      const QString mensaje = ReplaceSlashes(QString::fromUtf8(texto, qsizetype(longitud)));
      ActiveUnzip->RaiseProgress(1, mensaje);
    }
  } catch (...) {
  }
  return 0;
}

int ReplaceCallback(const char* nombre) {
  // This answer stands when there is no active object or its handler leaves the value alone.
  long respuesta = unzip::ReplaceNo;
  try {
    if (ActiveUnzip)
      ActiveUnzip->RaiseOverWritePrompt(ReplaceSlashes(leeTexto(nombre, kMaxNombreReemplazo)), respuesta);
  } catch (...) {
  }
  return int(respuesta);
}

int PasswordCallback(char* buffer, int tamano, const char*, const char*) {
  try {
    // After one refusal, later requests in the same run are refused without prompting again.
    if (PasswordRefused) return 1;
    QString contrasena;
    bool cancelar = false;
    if (ActiveUnzip) ActiveUnzip->RaisePasswordRequest(contrasena, cancelar);
    // A blank answer is a refusal; any other is passed whole, spaces at its ends included.
    if (cancelar || contrasena.trimmed().isEmpty() || !buffer || tamano < 1) {
      PasswordRefused = true;
      return 1;
    }
    QByteArray bytes = contrasena.toUtf8();
    // Counts UTF-8 bytes, not characters, and keeps one for the terminator: a 20-byte password in
    // a 16-byte buffer is cut to 15.
    const int cuantos = std::min({int(bytes.size()), kMaxContrasena, tamano - 1});
    std::memcpy(buffer, bytes.constData(), size_t(cuantos));
    buffer[cuantos] = '\0';
    bytes.fill('\0');
    return 0;
  } catch (...) {
    PasswordRefused = true;
    return 1;
  }
}

void FileInfoCallback(const unzip::EntryInfo& info) {
  try {
    if (!ActiveUnzip) return;
    QString carpeta, fichero;
    // The whole name: a cut one would never match the file it names.
    SplitEntryName(info.name ? QString::fromUtf8(info.name) : QString(), carpeta, fichero);
    ActiveUnzip->AddFileEntry(fichero, carpeta);
  } catch (...) {
  }
}

int ServiceCallback(const char* nombre, unsigned long numero) {
  try {
    // `numero` also bounds the read of `nombre` below. Lengths outside 2 to 1023 return 0 without
    // asking about cancellation.
    if (numero < 2 || numero > 1023 || !ActiveUnzip) return 0;
    bool cancelar = false;
    ActiveUnzip->RaiseCancel(ReplaceSlashes(leeTexto(nombre, numero)), cancelar);
    return cancelar ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace mUnzip
