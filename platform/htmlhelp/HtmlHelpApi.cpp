/*
 * Carries out help commands against one process-wide State, which holds the help windows by id,
 * the text pop-up and the last error text. HtmlHelp() clears that error, splits the file argument,
 * and passes pop-ups to showPopup() and look-ups to lookUp(). The display commands take a window
 * from windowFor(), act on it and end in present(). A window is found or made before its command
 * is known to work, so the failing branches close it again if it is not on screen. State has no
 * lock and the functions handle widgets, so calls belong on the GUI thread.
 */
#include "platform/htmlhelp/HtmlHelpApi.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

#include "platform/base/message_service.h"
#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/HelpWindow.h"

namespace htmlhelp {
namespace {

// A text pop-up goes away at the next click or key, inside it or out, as help pop-ups do.
class PopupLabel : public QLabel {
 public:
  PopupLabel(const QString& text, QWidget* parent) : QLabel(text, parent, Qt::Popup) {}

 protected:
  void mousePressEvent(QMouseEvent*) override { close(); }
  void keyPressEvent(QKeyEvent*) override { close(); }
};

// Both kinds of pointer are QPointers, so a widget destroyed elsewhere reads as null here instead
// of dangling. Each use has to test for null first.
struct State {
  QMap<WindowId, QPointer<HelpWindow>> windows;
  QPointer<QLabel> popup;
  QString lastError;
  WindowId nextId = 1;
};

State& state() {
  static State s;
  return s;
}

struct FileArgument {
  QString path;
  QString window;
  QString object;
};

// The window is cut off before the object, since it stands last: "a.chm::/b.htm>main" first gives
// window "main", then object "/b.htm" and path "a.chm". The object keeps its leading slash, and
// parts that are absent stay null.
FileArgument parseFileArgument(const QString& arg) {
  FileArgument f;
  QString rest = arg;
  const qsizetype gt = rest.lastIndexOf('>');
  if (gt >= 0) {
    f.window = rest.mid(gt + 1).trimmed();
    rest.truncate(gt);
  }
  const qsizetype sep = rest.indexOf(QLatin1String("::"));
  if (sep >= 0) {
    f.object = rest.mid(sep + 2);
    rest.truncate(sep);
  }
  f.path = rest;
  return f;
}

// Returning 0 here lets callers record the reason and leave in one statement.
WindowId fail(const QString& why) {
  state().lastError = why;
  return 0;
}

// The open window of that file and window type, made when there is none.
WindowId windowFor(const FileArgument& arg, std::shared_ptr<ChmFile>* fileOut) {
  const QString abs = QFileInfo(arg.path).absoluteFilePath();
  // The search also drops entries whose window has been destroyed. erase() returns the next
  // iterator, so only the other branch advances it.
  for (auto it = state().windows.begin(); it != state().windows.end();) {
    if (!it.value()) {
      it = state().windows.erase(it);
      continue;
    }
    HelpWindow* w = it.value();
    const QString wantedType = arg.window.isEmpty() ? w->file()->defaultWindow() : arg.window;
    // The file path must match exactly, while the letter case of the window type is ignored.
    // Hidden windows match too, which is how a closed window comes back with its old id.
    if (w->file()->path() == abs && w->windowTypeName().compare(wantedType, Qt::CaseInsensitive) == 0) {
      *fileOut = w->file();
      return it.key();
    }
    ++it;
  }
  QString error;
  auto file = ChmFile::open(arg.path, &error);
  if (!file) {
    state().lastError = QStringLiteral("The help file %1 could not be opened.").arg(arg.path);
    return 0;
  }
  WindowType type;
  const QString typeName = arg.window.isEmpty() ? file->defaultWindow() : arg.window;
  if (!typeName.isEmpty()) {
    const auto found = file->windowType(typeName);
    // Only a window type the caller named is an error when undefined. If the file's own default is
    // undefined, the window is made from a default-constructed WindowType.
    if (!found && !arg.window.isEmpty()) {
      state().lastError =
          QStringLiteral("The window type %1 is not defined in the help file %2.").arg(arg.window, arg.path);
      return 0;
    }
    if (found) type = *found;
  }
  auto* w = new HelpWindow(file, type);
  // The initialiser of a function-level static runs once, so the quit handler is connected with
  // the first window and not again for later ones.
  static const bool closeAtQuit = [] {
    // Pages must go before the browser engine shuts down with the program.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
      for (const auto& open : state().windows)
        if (open) open->close();
    });
    return true;
  }();
  Q_UNUSED(closeAtQuit);
  // Ids count up from 1, which keeps 0 free to mean failure. The counter is shared with pop-ups.
  const WindowId id = state().nextId++;
  state().windows.insert(id, w);
  *fileOut = file;
  return id;
}

void present(HelpWindow* w) {
  w->show();
  w->raise();
  w->activateWindow();
}

// ALink names a page declares in its help objects.
QStringList alinkTopics(const ChmFile& file, const QString& names) {
  // Matches only params whose name comes before the value and whose value is in double quotes; the
  // value, a ;-separated list, is capture 1.
  static const QRegularExpression re(
      QStringLiteral("<param\\s+name\\s*=\\s*\"?ALink Name\"?\\s+value\\s*=\\s*\"([^\"]*)\""),
      QRegularExpression::CaseInsensitiveOption);
  QStringList wanted;
  for (const QString& n : names.split(';', Qt::SkipEmptyParts)) wanted << n.trimmed().toLower();
  QStringList topics;
  // Each call reads and decodes every topic of the file, so the cost grows with the file. A topic
  // that declares several of the wanted names is listed once, in file order.
  for (const QString& topic : file.topics()) {
    const QString html = ChmFile::decode(file.read(topic));
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
      for (const QString& declared : it.next().captured(1).split(';', Qt::SkipEmptyParts))
        if (wanted.contains(declared.trimmed().toLower()) && !topics.contains(topic)) topics << topic;
    }
  }
  return topics;
}

// Tries the outcomes in a fixed order: the first matching topic, the caller's message (followed by
// its url if it has one), the url alone, the index pane, and last an error.
WindowId lookUp(QWidget* caller, const FileArgument& arg, const AkLink& link, bool alink) {
  Q_UNUSED(caller);
  FileArgument target = arg;
  // Null means the caller gave no window. An empty but non-null string does replace the one in the
  // file argument, and windowFor() then takes the file's default window.
  if (!link.window.isNull()) target.window = link.window;
  std::shared_ptr<ChmFile> file;
  const WindowId id = windowFor(target, &file);
  if (!id) return 0;
  HelpWindow* w = state().windows.value(id);
  const QStringList topics = alink ? alinkTopics(*file, link.keywords) : w->indexTopics(link.keywords);
  if (!topics.isEmpty()) {
    w->showTopic(topics.first());
  } else if (!link.msgText.isNull()) {
    msg::show(link.msgText, msg::Icon::None, link.msgTitle);
    if (link.url.isNull()) {
      if (!w->isVisible()) w->close();
      // The caller's own message has told the user; nothing more to say.
      return 0;
    }
    w->showTopic(link.url);
  } else if (!link.url.isNull()) {
    w->showTopic(link.url);
  } else if (link.indexOnFail) {
    w->showTopic(QString());
    w->showPane(HelpWindow::Pane::Index);
  } else {
    if (!w->isVisible()) w->close();
    return fail(QStringLiteral("No topic matches %1.").arg(link.keywords));
  }
  present(w);
  return id;
}

// Topic N of a pop-up text file: the lines after ".topic N" up to the next ".topic".
QString popupTopic(const QString& text, quint32 id) {
  QString out;
  bool inTopic = false;
  for (const QString& line : text.split('\n')) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1String(".topic"), Qt::CaseInsensitive)) {
      if (inTopic) break;
      // Takes the first word after the six characters of ".topic", so ".topic 12 Printing" gives
      // "12".
      const QString number = t.mid(6).trimmed().section(' ', 0, 0);
      bool ok = false;
      // A failed toUInt() returns 0, so without ok a malformed number would match topic 0. The
      // conversion stands on the left of && because it sets ok.
      inTopic = number.toUInt(&ok) == id && ok;
      continue;
    }
    // No newline is added while out is empty, so blank lines at the start vanish. Later ones are
    // kept: "a", "", "b" becomes "a", an empty line and "b".
    if (inTopic) out += (out.isEmpty() ? QString() : QStringLiteral("\n")) + line.trimmed();
  }
  return out.trimmed();
}

// Text given directly wins, and then no file is needed. Otherwise the object of the file argument
// is read as a pop-up text file and popupTopic() picks the topic by idString.
WindowId showPopup(QWidget* caller, const FileArgument& arg, const Popup& popup) {
  QString text = popup.text;
  if (text.isEmpty()) {
    if (arg.path.isEmpty()) return fail(QStringLiteral("The pop-up has no text."));
    auto file = ChmFile::open(arg.path);
    if (!file) return fail(QStringLiteral("The help file %1 could not be opened.").arg(arg.path));
    QString object = arg.object;
    if (object.startsWith('/')) object.remove(0, 1);
    text = popupTopic(ChmFile::decode(file->read(object)), popup.idString);
    if (text.isEmpty())
      return fail(QStringLiteral("Topic %1 of %2 does not exist.").arg(popup.idString).arg(object));
  }
  // Only one pop-up is tracked, so the previous one is closed before state().popup is overwritten.
  if (state().popup) state().popup->close();
  auto* label = new PopupLabel(text, caller);
  label->setObjectName(QStringLiteral("HelpPopup"));
  // The label frees itself when closed, and the QPointer in State then turns null.
  label->setAttribute(Qt::WA_DeleteOnClose);
  label->setWordWrap(true);
  label->setMargin(8);
  QPalette pal = label->palette();
  if (popup.background.isValid()) pal.setColor(QPalette::Window, popup.background);
  if (popup.foreground.isValid()) pal.setColor(QPalette::WindowText, popup.foreground);
  label->setPalette(pal);
  label->setAutoFillBackground(true);
  // The parts are face, size, charset and styles: "Arial, 10, , bold italic" gives a 10 point bold
  // italic Arial. value() yields an empty string for a missing part. Without a face, the size and
  // styles are ignored too.
  const QStringList font = popup.font.split(',');
  if (!font.value(0).trimmed().isEmpty()) {
    QFont f(font.value(0).trimmed());
    bool ok = false;
    const int size = font.value(1).trimmed().toInt(&ok);
    if (ok && size > 0) f.setPointSize(size);
    const QString styles = font.value(3).toLower();
    f.setBold(styles.contains("bold"));
    f.setItalic(styles.contains("italic"));
    f.setUnderline(styles.contains("underline"));
    label->setFont(f);
  }
  label->setMaximumWidth(420);
  // The size depends on the font, margin and maximum width, so this has to follow all of them.
  label->adjustSize();
  label->move(popup.pt);
  label->show();
  state().popup = label;
  // The id is not entered in windows, so IsWindow() is false and WindowFor() null for a pop-up.
  const WindowId id = state().nextId++;
  return id;
}

}  // namespace

WindowId HtmlHelp(QWidget* caller, const QString& fileArg, unsigned command, const Data& data) {
  state().lastError.clear();
  if (command == HH_CLOSE_ALL) {
    // Closed windows stay made (hidden) until the program ends, so the next display reuses them.
    for (const auto& w : state().windows)
      if (w) w->close();
    if (state().popup) state().popup->close();
    return 0;
  }
  const FileArgument arg = parseFileArgument(fileArg);
  // Pop-ups and look-ups branch off before the check for an empty path, since a pop-up with its
  // own text needs no file.
  if (command == HH_DISPLAY_TEXT_POPUP) {
    if (!std::holds_alternative<Popup>(data)) return fail(QStringLiteral("The pop-up has no text."));
    return showPopup(caller, arg, std::get<Popup>(data));
  }
  if (command == HH_KEYWORD_LOOKUP || command == HH_ALINK_LOOKUP) {
    if (!std::holds_alternative<AkLink>(data)) return fail(QStringLiteral("The look-up has no keywords."));
    return lookUp(caller, arg, std::get<AkLink>(data), command == HH_ALINK_LOOKUP);
  }
  if (arg.path.isEmpty()) return fail(QStringLiteral("No help file was named."));

  std::shared_ptr<ChmFile> file;
  const WindowId id = windowFor(arg, &file);
  if (!id) return 0;
  HelpWindow* w = state().windows.value(id);
  switch (command) {
    case HH_DISPLAY_TOPIC: {
      QString topic = std::holds_alternative<QString>(data) ? std::get<QString>(data) : QString();
      // A topic in the data goes before the object of the file argument; if both are empty,
      // showTopic() shows the default topic.
      if (topic.isEmpty()) topic = arg.object;
      if (!w->showTopic(topic)) {
        // A window already on screen stays open when the command fails.
        if (!w->isVisible()) w->close();
        return fail(QStringLiteral("The topic %1 does not exist in %2.").arg(topic, arg.path));
      }
      break;
    }
    case HH_DISPLAY_TOC:
      // A window that already shows a page keeps it, and only the pane changes. The index and
      // search commands do the same.
      if (w->currentTopic().isEmpty()) w->showTopic(QString());
      w->showPane(HelpWindow::Pane::Contents);
      break;
    case HH_DISPLAY_INDEX:
      if (w->currentTopic().isEmpty()) w->showTopic(QString());
      w->showPane(HelpWindow::Pane::Index);
      break;
    case HH_DISPLAY_SEARCH:
      if (w->currentTopic().isEmpty()) w->showTopic(QString());
      w->showPane(HelpWindow::Pane::Search);
      // Without a query, or with execute false, the search pane is shown but nothing is searched.
      if (std::holds_alternative<FtsQuery>(data) && !std::get<FtsQuery>(data).searchQuery.isEmpty() &&
          std::get<FtsQuery>(data).execute)
        w->search(std::get<FtsQuery>(data).searchQuery);
      break;
    case HH_HELP_CONTEXT: {
      // Data of another type counts as context number 0.
      const quint32 context = std::holds_alternative<quint32>(data) ? std::get<quint32>(data) : 0;
      const QString topic = file->topicForContext(context);
      if (topic.isEmpty() || !w->showTopic(topic)) {
        if (!w->isVisible()) w->close();
        return fail(QStringLiteral("The context number %1 is not mapped in %2.").arg(context).arg(arg.path));
      }
      break;
    }
    default:
      if (!w->isVisible()) w->close();
      return fail(QStringLiteral("Unknown help command %1.").arg(command));
  }
  present(w);
  return id;
}

QString LastError() { return state().lastError; }

// A closed window keeps its entry but is hidden, so this is false for it while WindowFor() still
// returns it.
bool IsWindow(WindowId id) {
  const auto w = state().windows.value(id);
  return w && w->isVisible();
}

HelpWindow* WindowFor(WindowId id) { return state().windows.value(id); }

QWidget* CurrentPopup() { return state().popup; }

QString EngineVersion() { return QStringLiteral("5.0.0.0"); }

}  // namespace htmlhelp

#include <chm_lib.h>
#include <dlfcn.h>

#include "platform/webview/web_engine.h"

namespace htmlhelp {
namespace {
// dladdr() names the loaded object that contains the address, so this is the library actually in
// use. The result is null when the address belongs to none.
QString libraryOf(const void* symbol) {
  Dl_info info{};
  if (dladdr(symbol, &info) == 0 || !info.dli_fname) return {};
  return QString::fromLocal8Bit(info.dli_fname);
}
}  // namespace

QString EngineLibraryPath() { return libraryOf(reinterpret_cast<const void*>(&chm_open)); }
QString BrowserLibraryPath() {
  // The backend may be null, in which case the path and the version below are empty strings.
  const webview::EngineBackend* e = webview::engine();
  return e ? e->libraryPath() : QString();
}
QString BrowserVersion() {
  const webview::EngineBackend* e = webview::engine();
  return e ? e->version() : QString();
}

}  // namespace htmlhelp
