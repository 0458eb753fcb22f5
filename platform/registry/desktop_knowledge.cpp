/*
 * Finds the program for a file extension by turning the extension into MIME types and matching
 * these against the XDG association lists and the installed desktop entries. The lists yield
 * desktop file ids, the installed entries map an id to its file, and that file's Exec line yields
 * the program. Folder order carries precedence throughout, so the helpers must keep the order they
 * are given. Nothing found is stored between calls, so a changed association shows up at the next
 * lookup. The user's folders and name come straight from Qt and the password database.
 */
#include "platform/registry/desktop_knowledge.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace desktopinfo {
namespace {

// One parsed key file: group -> key -> value (the last one wins, as readers do).
using KeyFile = QHash<QString, QHash<QString, QString>>;

// A file that can't be opened gives an empty map, the same as a file without groups, so callers
// need no error path. A group that appears twice is merged into one.
KeyFile readKeyFile(const QString& path) {
  KeyFile result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return result;
  QTextStream in(&file);
  QString group;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      group = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // Only the first '=' divides, so "Exec=env A=1 prog" keeps "env A=1 prog" as its value. Lines
    // with an empty key, or before the first group header, are dropped.
    if (eq <= 0 || group.isEmpty()) continue;
    result[group][line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
  }
  return result;
}

// The usual closing semicolon adds no item: "a.desktop;b.desktop;" gives two ids.
QStringList splitList(const QString& value) {
  QStringList items;
  for (const QString& item : value.split(u';', Qt::SkipEmptyParts)) {
    const QString t = item.trimmed();
    if (!t.isEmpty()) items << t;
  }
  return items;
}

// A variable that is set but empty counts as unset.
QString envOr(const char* name, const QString& fallback) {
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? fallback : value;
}

QStringList envDirs(const char* name, const QString& fallback) {
  return envOr(name, fallback).split(u':', Qt::SkipEmptyParts);
}

// The order within config and data is the search order; the lookups below take the first hit.
struct XdgDirs {
  QStringList config;  // config home first
  QStringList data;    // data home first
  QStringList desktops;
};

XdgDirs xdgDirs() {
  XdgDirs dirs;
  const QString home = QDir::homePath();
  dirs.config << envOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
  dirs.config << envDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
  dirs.data << envOr("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
  dirs.data << envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
  for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
    dirs.desktops << d.toLower();
  return dirs;
}

// mimeapps.list files, highest precedence first.
QStringList mimeAppsFiles(const XdgDirs& dirs) {
  QStringList files;
  // In one folder the desktop's own list outranks the general one: with XDG_CURRENT_DESKTOP=KDE,
  // kde-mimeapps.list comes before mimeapps.list.
  auto add = [&](const QString& dir) {
    for (const QString& desktop : dirs.desktops)
      files << dir + u'/' + desktop + QStringLiteral("-mimeapps.list");
    files << dir + QStringLiteral("/mimeapps.list");
  };
  for (const QString& dir : dirs.config) add(dir);
  for (const QString& dir : dirs.data) add(dir + QStringLiteral("/applications"));
  return files;
}

// Desktop file id -> path, the first applications folder that holds it wins.
QHash<QString, QString> installedDesktopFiles(const XdgDirs& dirs, QStringList* order) {
  QHash<QString, QString> found;
  for (const QString& base : dirs.data) {
    const QString appDir = base + QStringLiteral("/applications");
    QStringList here;
    QDirIterator it(appDir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QString id = QDir(appDir).relativeFilePath(path);
      // A sub folder becomes part of the id: "kde/viewer.desktop" is known as
      // "kde-viewer.desktop", the form that the association lists use.
      id.replace(u'/', u'-');
      // An entry in the data home hides one with the same id in later folders, even when the first
      // is marked Hidden. That lets a user switch off a system-wide entry.
      if (found.contains(id)) continue;
      found.insert(id, path);
      here << id;
    }
    // Directory iteration has no fixed order, so sorting keeps the last-resort choice repeatable.
    // Sorting per folder leaves the folder precedence intact.
    here.sort();
    *order << here;
  }
  return found;
}

// Splits an Exec line into arguments: blanks separate, double quotes group, backslash escapes.
QStringList execArguments(const QString& exec) {
  QStringList args;
  QString current;
  // "any" records that a quote was opened, so that "" still counts as an argument though its text
  // is empty.
  bool inQuotes = false, any = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (inQuotes) {
      // The escape applies only inside quotes; elsewhere a backslash is ordinary text. Thus
      // "/opt/My App/run" %f, with the path quoted, gives /opt/My App/run and %f.
      if (c == u'\\' && i + 1 < exec.size()) {
        current += exec[++i];
      } else if (c == u'"') {
        inQuotes = false;
      } else {
        current += c;
      }
    } else if (c == u'"') {
      inQuotes = any = true;
    } else if (c.isSpace()) {
      if (any || !current.isEmpty()) args << current;
      current.clear();
      any = false;
    } else {
      current += c;
    }
  }
  // The last argument has no blank after it to end it; an unclosed quote ends here too.
  if (any || !current.isEmpty()) args << current;
  return args;
}

// Absolute programs are taken as they stand; bare names must be on PATH.
QString resolveProgram(const QString& program) {
  if (program.isEmpty()) return {};
  if (QDir::isAbsolutePath(program)) return QDir::cleanPath(program);
  // A relative path with a slash would depend on the current directory, so it gives nothing.
  if (program.contains(u'/')) return {};
  return QStandardPaths::findExecutable(program);
}

// The program a desktop entry runs; empty when the entry is hidden, no application, or its
// TryExec is not installed.
QString programOf(const QString& desktopFile) {
  const KeyFile file = readKeyFile(desktopFile);
  const auto group = file.value(QStringLiteral("Desktop Entry"));
  if (group.isEmpty()) return {};
  if (group.value(QStringLiteral("Hidden")).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
    return {};
  const QString type = group.value(QStringLiteral("Type"), QStringLiteral("Application"));
  if (type != QStringLiteral("Application")) return {};
  const QString tryExec = group.value(QStringLiteral("TryExec"));
  if (!tryExec.isEmpty()) {
    const QString resolved = resolveProgram(tryExec);
    // resolveProgram doesn't check absolute paths, hence the separate test that the file is
    // executable.
    if (resolved.isEmpty() || !QFileInfo(resolved).isExecutable()) return {};
  }
  QStringList args = execArguments(group.value(QStringLiteral("Exec")));
  // Steps over an env prefix to reach the real program: "env LANG=C /usr/bin/app %f" gives
  // /usr/bin/app. The slash test keeps a path such as /opt/a=b/run from being taken for an
  // assignment.
  if (!args.isEmpty() && args.first() == QStringLiteral("env")) {
    args.removeFirst();
    while (!args.isEmpty() && args.first().contains(u'=') && !args.first().startsWith(u'/'))
      args.removeFirst();
  }
  return args.isEmpty() ? QString() : resolveProgram(args.first());
}

QStringList mimeTypesFor(const QString& extension) {
  QStringList types;
  const QString ext = extension.startsWith(u'.') ? extension.mid(1).toLower() : extension.toLower();
  // These two types are added by hand, so they are found even when the MIME database doesn't know
  // the extension.
  if (ext == QStringLiteral("xls")) types << QStringLiteral("application/vnd.ms-excel");
  if (ext == QStringLiteral("xlsx"))
    types << QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  // MatchExtension goes by the name alone, so the file "x.xls" need not exist.
  const QMimeType known =
      QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + ext, QMimeDatabase::MatchExtension);
  // An unknown extension yields the default type, which would match programs unrelated to it.
  // Aliases are kept because lists and entries may still use an older name for the type.
  if (known.isValid() && !known.isDefault()) {
    if (!types.contains(known.name())) types << known.name();
    for (const QString& alias : known.aliases())
      if (!types.contains(alias)) types << alias;
  }
  return types;
}

// Ids are appended in the order of types, so the types listed first take precedence. The result is
// true when a type has a key, even with an empty list.
bool listsAny(const QHash<QString, QString>& group, const QStringList& types, QStringList* ids) {
  bool any = false;
  for (const QString& type : types) {
    if (!group.contains(type)) continue;
    any = true;
    *ids << splitList(group.value(type));
  }
  return any;
}

}  // namespace

QString defaultProgramForExtension(const QString& extension) {
  const QStringList types = mimeTypesFor(extension);
  if (types.isEmpty()) return {};
  const XdgDirs dirs = xdgDirs();
  QStringList installedOrder;
  const QHash<QString, QString> installed = installedDesktopFiles(dirs, &installedOrder);
  const QStringList lists = mimeAppsFiles(dirs);

  // An id that isn't installed gives an empty text, just like an entry that can't run, so the
  // callers simply try the next one.
  auto programFor = [&](const QString& id) -> QString {
    const auto it = installed.constFind(id);
    return it == installed.constEnd() ? QString() : programOf(it.value());
  };

  // Defaults first, in precedence order; then added associations, then what the entries claim.
  QSet<QString> removed;
  QStringList candidates;
  for (const QString& path : lists) {
    if (!QFileInfo::exists(path)) continue;
    const KeyFile file = readKeyFile(path);
    QStringList defaults;
    listsAny(file.value(QStringLiteral("Default Applications")), types, &defaults);
    for (const QString& id : defaults) {
      // At this point removed holds only what earlier, higher-ranking files took away; a file's
      // own removals are read after its defaults and don't affect them.
      if (removed.contains(id)) continue;
      const QString program = programFor(id);
      if (!program.isEmpty()) return program;
    }
    QStringList gone;
    listsAny(file.value(QStringLiteral("Removed Associations")), types, &gone);
    for (const QString& id : gone) removed.insert(id);
    QStringList added;
    listsAny(file.value(QStringLiteral("Added Associations")), types, &added);
    // Added associations wait until all lists are read, so a default in a low-ranking file still
    // beats an addition in a high-ranking one. A later file's removal doesn't withdraw a candidate
    // already noted.
    for (const QString& id : added)
      if (!removed.contains(id) && !candidates.contains(id)) candidates << id;
  }
  for (const QString& id : candidates) {
    const QString program = programFor(id);
    if (!program.isEmpty()) return program;
  }
  // Last resort: entries that claim one of the types themselves, in folder precedence and then by
  // id.
  for (const QString& id : installedOrder) {
    if (removed.contains(id)) continue;
    const KeyFile file = readKeyFile(installed.value(id));
    const QStringList claimed =
        splitList(file.value(QStringLiteral("Desktop Entry")).value(QStringLiteral("MimeType")));
    bool matches = false;
    for (const QString& type : types) matches = matches || claimed.contains(type);
    if (!matches) continue;
    const QString program = programOf(installed.value(id));
    if (!program.isEmpty()) return program;
  }
  return {};
}

QList<QPair<QString, QString>> shellFolders() {
  struct Entry {
    const char* name;
    QStandardPaths::StandardLocation location;
  };
  static const Entry entries[] = {
      {"Desktop", QStandardPaths::DesktopLocation},
      {"Personal", QStandardPaths::DocumentsLocation},
      {"My Music", QStandardPaths::MusicLocation},
      {"My Pictures", QStandardPaths::PicturesLocation},
      {"My Video", QStandardPaths::MoviesLocation},
      {"{374DE290-123F-4565-9164-39C4925E467B}", QStandardPaths::DownloadLocation},
      {"Templates", QStandardPaths::TemplatesLocation},
      {"Fonts", QStandardPaths::FontsLocation},
      {"Programs", QStandardPaths::ApplicationsLocation},
      {"AppData", QStandardPaths::GenericConfigLocation},
      {"Local AppData", QStandardPaths::GenericDataLocation},
      {"Cache", QStandardPaths::GenericCacheLocation},
  };
  QList<QPair<QString, QString>> folders;
  for (const Entry& e : entries) {
    const QString path = QStandardPaths::writableLocation(e.location);
    // Qt returns an empty path when it can't determine a location; such a folder is left out. A
    // listed folder need not exist on disk.
    if (!path.isEmpty()) folders.append({QString::fromLatin1(e.name), path});
  }
  return folders;
}

QString userName() {
  // getpwuid returns storage that a later call may overwrite, so the name is copied at once. The
  // effective user id decides, and USER serves only when there is no entry.
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString windowsDirectory() { return QStringLiteral("/usr"); }
QString systemDirectory() { return QStringLiteral("/usr/lib"); }

}  // namespace desktopinfo
