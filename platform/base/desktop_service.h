#pragma once

#include <QString>
#include <functional>

// Opening a document in the user's default program, and printing a document, go through one
// replaceable service, so tests see what would have been opened.
namespace desktop {

enum class Verb { Open, Print };

// Returns true when the desktop accepted the request.
using Handler = std::function<bool(Verb verb, const QString& path)>;

enum class Outcome { Opened, Missing, NoProgram };

// A missing file is told apart before the desktop (or the handler) sees the request; a refusal
// of the desktop, or no program registered for the file's kind, is NoProgram.
Outcome open(const QString& path);
bool openDocument(const QString& path);
bool printDocument(const QString& path);

Handler setHandler(Handler handler);

}  // namespace desktop
