#pragma once

// Printing of an HTML page of the data tree on the default printer, answering as the desktop's
// print verb did: a number greater than 32 is success; 2 the file is missing, 31 no printer.

#include <QString>
#include <functional>

class QPrinter;

namespace ImpresionPagina {

inline constexpr int kExito = 42;
inline constexpr int kSinArchivo = 2;
inline constexpr int kSinImpresora = 31;

int Imprime(const QString& ruta);
// Prints the page on that printer (the page, its pictures and styles as a document).
int ImprimeEn(const QString& ruta, QPrinter& impresora);

using Manejador = std::function<int(const QString& ruta)>;
Manejador EstableceManejador(Manejador manejador);

}  // namespace ImpresionPagina
