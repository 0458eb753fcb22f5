#pragma once

#include <QString>
#include <QUrl>
#include <QVector>
#include <memory>

namespace htmlhelp {

class ChmFile;

// Pages of open help files are served to the browser engine under a scheme of our own:
// vxahelp://f<N>/<object>, where N names an open file.
class HelpScheme {
 public:
  static constexpr const char* kScheme = "vxahelp";

  // The one handler; the browser engine asks it for the pages of the help windows' profile.
  static HelpScheme& instance();

  // Registers a file and returns its host name ("f1", "f2" ...); the same file gets the same name.
  QString addFile(const std::shared_ptr<ChmFile>& file);
  std::shared_ptr<ChmFile> file(const QString& host) const;

  QUrl urlFor(const QString& host, const QString& topic) const;
  // The object of the help file that a URL of ours names ("" for a foreign URL).
  static QString topicOf(const QUrl& url);

  // What the handler answers for a URL: the bytes and their MIME type (empty bytes: not found).
  QByteArray serve(const QUrl& url, QByteArray* mimeType) const;

 private:
  HelpScheme();
  struct Entry {
    QString host;
    std::shared_ptr<ChmFile> file;
  };
  QVector<Entry> files_;
};

}  // namespace htmlhelp
