#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

struct chmFile;

namespace htmlhelp {

// A window type defined in a help file.
struct WindowType {
  QString name;
  QString caption;
  QString contentsFile;
  QString indexFile;
  QString defaultFile;
  QString homeFile;
};

// A compiled help file opened read-only: its objects, its system settings, window types and
// context map.
class ChmFile {
 public:
  // nullptr when the file cannot be opened; *error then says why.
  static std::shared_ptr<ChmFile> open(const QString& path, QString* error = nullptr);
  ~ChmFile();
  ChmFile(const ChmFile&) = delete;
  ChmFile& operator=(const ChmFile&) = delete;

  const QString& path() const { return path_; }

  // Objects are named with or without the leading "/"; letter case ignored as the format does.
  bool exists(const QString& object) const;
  QByteArray read(const QString& object) const;
  // Every normal file (pages, pictures, sitemaps), with its leading "/".
  const QStringList& objects() const { return objects_; }
  QStringList topics() const;

  QString title() const { return title_; }
  QString defaultTopic() const { return defaultTopic_; }
  QString contentsFile() const { return contentsFile_; }
  QString indexFile() const { return indexFile_; }
  QString defaultWindow() const { return defaultWindow_; }
  const QVector<WindowType>& windowTypes() const { return windows_; }
  std::optional<WindowType> windowType(const QString& name) const;
  // Topic of a context number of the help file's map; empty when the map lacks it.
  QString topicForContext(quint32 id) const;

  // Text of the file's pages and sitemaps, decoded by the charset they declare.
  static QString decode(const QByteArray& bytes);
  // The charset decode() reads the bytes in; *declared says whether the text names it.
  static QByteArray charsetOf(const QByteArray& bytes, bool* declared = nullptr);

 private:
  ChmFile() = default;
  void readSystem();
  void readWindows();
  void readContextMap();
  QString stringAt(const QByteArray& strings, quint32 offset) const;
  QString canonical(const QString& object) const;

  QString path_;
  struct chmFile* handle_ = nullptr;
  QStringList objects_;
  QMap<QString, QString> byLowerName_;
  QString title_, defaultTopic_, contentsFile_, indexFile_, defaultWindow_;
  QVector<WindowType> windows_;
  QMap<quint32, QString> contextMap_;
};

}  // namespace htmlhelp
