#pragma once

#include <QPointer>
#include <QStringList>

#include "platform/unzip/unzip.h"

class cUnzip;

// The one call into the unzip library and the callbacks that answer it on behalf of the
// archive object that made the call. One call at a time for the whole program.
namespace mUnzip {

extern QPointer<cUnzip> ActiveUnzip;
extern bool PasswordRefused;

// Makes the library call for `archivo`; returns the library's result. Throws ErrorEjecucion
// when a name list is longer than the library takes.
int RunUnzip(cUnzip* archivo, unzip::Options& opciones, int includeCount, const QStringList& includeNames,
             int excludeCount, const QStringList& excludeNames);

// The callbacks, as the library calls them.
int PrintCallback(const char* texto, unsigned long longitud);
int ReplaceCallback(const char* nombre);
int PasswordCallback(char* buffer, int tamano, const char* aviso, const char* nombre);
void FileInfoCallback(const unzip::EntryInfo& info);
int ServiceCallback(const char* nombre, unsigned long numero);

// Entry names: every "/" but a leading one becomes "\"; the folder is what stands before the
// last replaced one.
QString ReplaceSlashes(const QString& nombre);
void SplitEntryName(const QString& nombre, QString& carpeta, QString& fichero);

}  // namespace mUnzip
