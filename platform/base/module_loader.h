#pragma once

// Modules of ours (shared objects beside the programs) opened on first use, so that a start that
// never needs them never maps the heavy libraries they link.

#include <QString>
#include <QStringList>

namespace modules {

// The entry point `symbol` of the module file `fileName`, looked for beside the running program,
// then in the folder it was built into (tests and benchmarks run from folders of their own). The
// module stays loaded for the rest of the run. Null when it cannot be loaded; then *error says why.
void* entry(const QString& fileName, const char* symbol, QString* error);

// Replaces the folders looked in (an empty list: the default ones again); tests use it.
void setFolders(const QStringList& folders);

}  // namespace modules
