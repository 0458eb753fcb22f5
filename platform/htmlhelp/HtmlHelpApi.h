#pragma once

// The help engine's one entry point: a window handle (an id of ours), a file argument, a command
// and its data, as help viewers have always been driven.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <variant>

class QWidget;

namespace htmlhelp {

class HelpWindow;

enum Command : unsigned {
  HH_DISPLAY_TOPIC = 0,
  HH_DISPLAY_TOC = 1,
  HH_DISPLAY_INDEX = 2,
  HH_DISPLAY_SEARCH = 3,
  HH_KEYWORD_LOOKUP = 13,
  HH_DISPLAY_TEXT_POPUP = 14,
  HH_HELP_CONTEXT = 15,
  HH_CLOSE_ALL = 18,
  HH_ALINK_LOOKUP = 19,
};

// Search query of HH_DISPLAY_SEARCH.
struct FtsQuery {
  QString searchQuery;
  bool execute = true;
  QString window;
};

// Keyword or associative-link look-up. A null QString is "no text".
struct AkLink {
  QString keywords;  // ;-separated
  QString url;       // shown when nothing is found
  QString msgText;   // message shown when nothing is found
  QString msgTitle;
  QString window;
  bool indexOnFail = false;
};

// Text pop-up: the text itself, or topic idString of the .txt file named in the file argument.
struct Popup {
  quint32 idString = 0;
  QString text;
  QPoint pt;
  QColor foreground;
  QColor background;
  QRect margins{-1, -1, -1, -1};
  QString font;  // "face, size, charset, styles"
};

using Data = std::variant<std::monostate, QString, quint32, FtsQuery, AkLink, Popup>;
using WindowId = quintptr;

// Runs a command; returns the id of the window it opened or used, 0 when it opened nothing
// (then LastError() says why, unless a look-up has shown the caller's own message). The file argument is
// "file", "file>window" or "file::/object".
WindowId HtmlHelp(QWidget* caller, const QString& file, unsigned command, const Data& data = {});

// Why the last command opened nothing ("" after a success).
QString LastError();

bool IsWindow(WindowId id);
HelpWindow* WindowFor(WindowId id);
// The text pop-up on show, if any (tests read it).
QWidget* CurrentPopup();

// Version of this engine, four parts.
QString EngineVersion();

}  // namespace htmlhelp

namespace htmlhelp {

// Where the engine's reading library and the browser engine live, and the browser engine's
// version ("6.4.2"); empty paths when they cannot be found.
QString EngineLibraryPath();
QString BrowserLibraryPath();
QString BrowserVersion();

}  // namespace htmlhelp
