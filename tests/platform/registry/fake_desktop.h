#pragma once

// A desktop of our own for a test: XDG config and data folders, PATH and a registry store file in
// a temporary folder; everything comes back when it goes.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/registry/registry.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class FakeDesktop {
 public:
  FakeDesktop() {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                             "XDG_CURRENT_DESKTOP", "PATH"})
      saved_[name] =
          qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    qputenv("XDG_CONFIG_HOME", dir("config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", dir("etc").toUtf8());
    qputenv("XDG_DATA_HOME", dir("data").toUtf8());
    qputenv("XDG_DATA_DIRS", dir("share").toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qputenv("PATH", dir("bin").toUtf8());
    reg::setStoreFile(path("registry.json"));
  }
  ~FakeDesktop() {
    for (const auto& [name, value] : saved_) {
      if (value)
        qputenv(name.c_str(), *value);
      else
        qunsetenv(name.c_str());
    }
    reg::setStoreFile(QString());
  }

  // A folder below the temporary root, made.
  QString dir(const QString& relative) const {
    const QString p = dir_.filePath(relative);
    QDir().mkpath(p);
    return p;
  }
  // A file below the temporary root; its folder is made.
  QString path(const QString& relative) const {
    const QString p = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    return p;
  }

  // An executable file in the PATH folder; its full path.
  QString program(const QString& name) const {
    const QString p = path(QStringLiteral("bin/") + name);
    write(p, "#!/bin/sh\n");
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return p;
  }

  // A .desktop file in the user's applications folder.
  void application(const QString& id, const QString& exec, const QString& mimeTypes,
                   const QString& extra = {}) const {
    write(path(QStringLiteral("data/applications/") + id),
          "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=" + exec.toUtf8() +
              "\nMimeType=" + mimeTypes.toUtf8() + "\n" + extra.toUtf8());
  }

  // The user's mimeapps.list.
  void mimeApps(const QString& content) const { write(path("config/mimeapps.list"), content.toUtf8()); }

  static void write(const QString& file, const QByteArray& content) {
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
  }

 private:
  QTemporaryDir dir_;
  std::map<std::string, std::optional<QByteArray>> saved_;
};
