/*
 * Opens a compiled help file through chm_lib and reads its tables once, so that later questions
 * about titles, windows and context numbers are answered from memory. open() lists the objects
 * first, then parses the system, window and context tables, each fetched with read(). Page
 * contents are not kept: read() goes back to the library handle, which stays open until the object
 * is destroyed. Text goes through decode(), which settles the charset from the bytes themselves.
 */
#include "platform/htmlhelp/ChmFile.h"

#include <chm_lib.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

namespace htmlhelp {
namespace {

// Objects above this size are not read whole: no page of a help file comes near it.
constexpr qint64 kMaxObject = 64 * 1024 * 1024;

// Reads past the end give 0 instead of failing, so the table parsers see a short or absent object
// as zero counts and offsets.
quint32 dword(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 4 > b.size()) return 0;
  return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 word(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  return qFromLittleEndian<quint16>(b.constData() + at);
}

QString zeroTerminated(const QByteArray& b) {
  const qsizetype end = b.indexOf('\0');
  return ChmFile::decode(end < 0 ? b : b.left(end));
}

// Called by chm_enumerate() once per object. Names starting with "/#" or "/$" are the format's own
// tables, and a final "/" marks a folder; neither belongs in the list.
int collect(struct chmFile*, struct chmUnitInfo* ui, void* context) {
  auto* list = static_cast<QStringList*>(context);
  const QString name = QString::fromUtf8(ui->path);
  if (name.startsWith('/') && !name.startsWith("/#") && !name.startsWith("/$") && !name.endsWith('/'))
    list->append(name);
  return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

std::shared_ptr<ChmFile> ChmFile::open(const QString& path, QString* error) {
  if (!QFileInfo(path).isFile()) {
    if (error) *error = QStringLiteral("No se encuentra el archivo de ayuda %1.").arg(path);
    return nullptr;
  }
  std::shared_ptr<ChmFile> f(new ChmFile);
  f->path_ = QFileInfo(path).absoluteFilePath();
  f->handle_ = chm_open(QFile::encodeName(path).constData());
  if (!f->handle_) {
    if (error) *error = QStringLiteral("El archivo %1 no es un archivo de ayuda válido.").arg(path);
    return nullptr;
  }
  chm_enumerate(f->handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collect, &f->objects_);
  // This map has to be filled before the tables are read, because read() and exists() look names
  // up in it.
  for (const QString& o : f->objects_) f->byLowerName_.insert(o.toLower(), o);
  f->readSystem();
  f->readWindows();
  f->readContextMap();
  return f;
}

ChmFile::~ChmFile() {
  if (handle_) chm_close(handle_);
}

QString ChmFile::canonical(const QString& object) const {
  QString name = object;
  name.replace('\\', '/');
  if (!name.startsWith('/')) name.prepend('/');
  return name;
}

// The library lookup after the map finds objects that collect() left out, such as "/#SYSTEM".
bool ChmFile::exists(const QString& object) const {
  const QString name = canonical(object);
  if (byLowerName_.contains(name.toLower())) return true;
  chmUnitInfo ui;
  return chm_resolve_object(handle_, name.toUtf8().constData(), &ui) == CHM_RESOLVE_SUCCESS;
}

QByteArray ChmFile::read(const QString& object) const {
  QString name = canonical(object);
  // The stored spelling replaces the caller's, so "html\A.HTM" reads the object listed as
  // "/Html/a.htm".
  name = byLowerName_.value(name.toLower(), name);
  chmUnitInfo ui;
  if (chm_resolve_object(handle_, name.toUtf8().constData(), &ui) != CHM_RESOLVE_SUCCESS) return {};
  // A missing, empty or oversized object gives the same empty array, so callers cannot tell these
  // cases apart.
  if (ui.length == 0 || static_cast<qint64>(ui.length) > kMaxObject) return {};
  QByteArray data(static_cast<qsizetype>(ui.length), '\0');
  const LONGINT64 got =
      chm_retrieve_object(handle_, &ui, reinterpret_cast<unsigned char*>(data.data()), 0, ui.length);
  if (got <= 0) return {};
  data.truncate(static_cast<qsizetype>(got));
  return data;
}

QStringList ChmFile::topics() const {
  QStringList pages;
  for (const QString& o : objects_) {
    const QString l = o.toLower();
    if (l.endsWith(".htm") || l.endsWith(".html")) pages << o;
  }
  return pages;
}

std::optional<WindowType> ChmFile::windowType(const QString& name) const {
  for (const WindowType& w : windows_)
    if (w.name.compare(name, Qt::CaseInsensitive) == 0) return w;
  return std::nullopt;
}

QString ChmFile::topicForContext(quint32 id) const { return contextMap_.value(id); }

QByteArray ChmFile::charsetOf(const QByteArray& bytes, bool* declared) {
  static const QRegularExpression charsetRe(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_\\-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
  // Only the first 1024 bytes are searched for a declaration. Latin-1 maps each byte to one
  // character, so this works before the real charset is known.
  const QString head = QString::fromLatin1(bytes.left(1024));
  const auto m = charsetRe.match(head);
  if (declared) *declared = m.hasMatch();
  if (m.hasMatch()) return m.captured(1).toLatin1();
  // Undeclared: UTF-8 when it is valid, else the Western code page the help compiler uses.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The conversion has to run before hasError() can report on it; the text itself is not needed.
  [[maybe_unused]] const QString text = utf8(bytes);
  return utf8.hasError() ? QByteArrayLiteral("windows-1252") : QByteArrayLiteral("utf-8");
}

QString ChmFile::decode(const QByteArray& bytes) {
  QStringDecoder decoder(charsetOf(bytes).constData());
  // A charset name for which Qt has no decoder falls back to Latin-1.
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder(bytes);
}

// After the version come records of a 16-bit code, a 16-bit length and the data. Codes not listed
// are stepped over by their length, and settings the file lacks stay empty.
void ChmFile::readSystem() {
  const QByteArray sys = read(QStringLiteral("/#SYSTEM"));
  qsizetype at = 4;  // version
  while (at + 4 <= sys.size()) {
    const quint16 code = word(sys, at);
    const quint16 len = word(sys, at + 2);
    const QByteArray data = sys.mid(at + 4, len);
    at += 4 + len;
    switch (code) {
      case 0: contentsFile_ = zeroTerminated(data); break;
      case 1: indexFile_ = zeroTerminated(data); break;
      case 2: defaultTopic_ = zeroTerminated(data); break;
      case 3: title_ = zeroTerminated(data); break;
      case 5: defaultWindow_ = zeroTerminated(data); break;
      default: break;
    }
  }
}

// Offset 0 stands for "no string", as does one beyond the table.
QString ChmFile::stringAt(const QByteArray& strings, quint32 offset) const {
  if (offset == 0 || offset >= static_cast<quint32>(strings.size())) return {};
  return zeroTerminated(strings.mid(offset));
}

void ChmFile::readWindows() {
  const QByteArray win = read(QStringLiteral("/#WINDOWS"));
  const QByteArray strings = read(QStringLiteral("/#STRINGS"));
  const quint32 count = dword(win, 0);
  const quint32 size = dword(win, 4);
  // The last field read starts at 0x6C and takes four bytes, so a shorter record cannot hold it.
  if (size < 0x70) return;
  for (quint32 i = 0; i < count && i < 256; ++i) {
    // Records follow the two header numbers: with a size of 0x70 (112), the second one starts at 8
    // + 112 = 120.
    const qsizetype base = 8 + qsizetype(i) * size;
    if (base + size > win.size()) break;
    WindowType w;
    w.name = stringAt(strings, dword(win, base + 0x08));
    w.caption = stringAt(strings, dword(win, base + 0x14));
    w.contentsFile = stringAt(strings, dword(win, base + 0x60));
    w.indexFile = stringAt(strings, dword(win, base + 0x64));
    w.defaultFile = stringAt(strings, dword(win, base + 0x68));
    w.homeFile = stringAt(strings, dword(win, base + 0x6C));
    if (!w.name.isEmpty()) windows_.append(w);
  }
}

void ChmFile::readContextMap() {
  const QByteArray ivb = read(QStringLiteral("/#IVB"));
  const QByteArray strings = read(QStringLiteral("/#STRINGS"));
  // The declared size is capped by the bytes present after the header, which also keeps size + 4
  // below from overflowing. With 16 bytes of data the loop reads pairs at 4 and 12, then stops; an
  // incomplete last pair is skipped.
  const quint32 size = qMin<quint32>(dword(ivb, 0), static_cast<quint32>(qMax<qsizetype>(ivb.size() - 4, 0)));
  for (quint32 at = 4; at + 8 <= size + 4; at += 8) {
    const quint32 id = dword(ivb, at);
    QString topic = stringAt(strings, dword(ivb, at + 4));
    topic.replace('\\', '/');
    // Some compilers store the page with the folder it was compiled from: keep the longest tail
    // that names an object of the file.
    QStringList parts = topic.split('/', Qt::SkipEmptyParts);
    while (!parts.isEmpty() && !exists(parts.join('/'))) parts.removeFirst();
    // An id whose page is not found gets no entry, and a repeated id keeps its last page.
    if (!parts.isEmpty()) contextMap_.insert(id, parts.join('/'));
  }
}

}  // namespace htmlhelp
