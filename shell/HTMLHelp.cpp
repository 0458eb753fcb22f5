/*
 * Turns help requests into calls on the help engine, and looks after the registry entries of help
 * files and the version texts. A display request checks the .chm name, resolves it to an existing
 * file and goes through call(), which hands it to a replacement function or to the real engine.
 * HHCheckRegistry leaves its outcome in the regFile members, and EnsureFileExists, HHRegister and
 * HHUnRegister read them right after calling it, so that order must be kept. Problems are told to
 * the user in message boxes, and the methods then simply return.
 */
#include "shell/HTMLHelp.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QWhatsThis>
#include <vector>

#include "platform/base/message_service.h"
#include "platform/registry/registry.h"

namespace {

// Holds the replacement engine call in a function-local static, so it is built on first use and
// shared by every HTMLHelp object. While it is empty, call() goes to the real engine.
HTMLHelp::HtmlHelpCall& engineCall() {
  static HTMLHelp::HtmlHelpCall call;
  return call;
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

// Both separators count, so a path written with backslashes is recognised on Linux as well.
bool hasFolder(const QString& path) { return path.contains('/') || path.contains('\\'); }

// lastIndexOf gives -1 when a separator is absent, so the larger index is the last separator of
// either kind. A name without a folder comes back unchanged.
QString bareName(const QString& path) {
  const qsizetype cut = qMax(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return cut < 0 ? path : path.mid(cut + 1);
}

// Case does not matter. An unknown root gives 0, which FindRegValue hands on to RegOpenKeyEx.
reg::HKEY rootKeyFromName(const QString& name) {
  const QString n = name.toUpper();
  if (n == "HKCU") return reg::HKEY_CURRENT_USER;
  if (n == "HKLM") return reg::HKEY_LOCAL_MACHINE;
  if (n == "HKU") return reg::HKEY_USERS;
  if (n == "HKDD") return reg::HKEY_DYN_DATA;
  if (n == "HKCC") return reg::HKEY_CURRENT_CONFIG;
  if (n == "HKCR") return reg::HKEY_CLASSES_ROOT;
  return 0;
}

// %NAME% replaced by the variable's value; unknown names stay as written.
QString expandEnvironment(const QString& text) {
  // At least one character is needed between the percent signs, so a text of just "%%" is left as
  // it is.
  static const QRegularExpression re(QStringLiteral("%([^%]+)%"));
  const auto env = QProcessEnvironment::systemEnvironment();
  QString out;
  qsizetype last = 0;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    // Copies the text between the previous match and this one, then last moves past the closing
    // percent sign. With HOME set to /home/u, "%HOME%/a" adds nothing here, then "/home/u", and
    // the return adds the tail "/a".
    out += text.mid(last, m.capturedStart() - last);
    out += env.contains(m.captured(1)) ? env.value(m.captured(1)) : m.captured(0);
    last = m.capturedEnd();
  }
  return out + text.mid(last);
}

struct VersionParts {
  quint16 major = 0, minor = 0, build = 0, revision = 0;
};

// value() gives an empty string for a missing part and toUInt() gives 0 for text that is no
// number, so "4.72" becomes 4, 72, 0, 0. A part above 65535 keeps just its low 16 bits.
VersionParts partsOf(const QString& dotted) {
  const QStringList p = dotted.split('.');
  return VersionParts{quint16(p.value(0).toUInt()), quint16(p.value(1).toUInt()),
                      quint16(p.value(2).toUInt()), quint16(p.value(3).toUInt())};
}

// Codes 16 to 26 pick the entries in order: 16 gives "4.72.7290" and 26 gives "4.74.8702". Any
// other code gives nullptr, which HHVerifyMinConfig takes as a requirement it does not know.
const char* minHelpVersion(qint32 code) {
  static const char* table[] = {"4.72.7290", "4.72.7323", "4.72.7325", "4.72.8164.0",
                                "4.73.8252", "4.73.8412", "4.73.8474", "4.73.8561",
                                "4.74.8566", "4.74.8637", "4.74.8702"};
  return code >= 16 && code <= 26 ? table[code - 16] : nullptr;
}

// Works like minHelpVersion for codes 256 to 273. The range check and the table length must change
// together, or the index would run past the end.
const char* minBrowserVersion(qint32 code) {
  static const char* table[] = {"4.70.1155",      "4.70.1158",      "4.70.1215",      "4.70.1300",
                                "4.71.1008.3",    "4.71.1712.5",    "4.72.2106.7",    "4.72.3110.03",
                                "4.72.3612.1707", "5.00.0518.5",    "5.00.0910.1308", "5.00.2014.213",
                                "5.00.2314.1000", "5.00.2614.3500", "5.0.2717.2000",  "5.00.2721.1400",
                                "5.00.2919.800",  "5.00.2919.3800"};
  return code >= 256 && code <= 273 ? table[code - 256] : nullptr;
}

// Compares whole texts rather than version numbers, so "4.72.7290" does not match an entry
// "4.72.7290.00". The first match wins; no match, an empty version included, gives "unknown".
QString friendlyName(const QString& version, const std::vector<std::pair<const char*, const char*>>& table) {
  for (const auto& [v, name] : table)
    if (version.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return QString::fromUtf8(name);
  return QStringLiteral("unknown");
}

}  // namespace

// Returns the call that was in force so that a test can put it back. Passing an empty function
// brings the real engine back.
HTMLHelp::HtmlHelpCall HTMLHelp::setHtmlHelpCall(HtmlHelpCall call) {
  HtmlHelpCall previous = std::move(engineCall());
  engineCall() = std::move(call);
  return previous;
}

// A replacement gets the arguments unchanged, and its result is returned without any warning. On
// the real path a zero id shows the engine's error text, except after HH_CLOSE_ALL, where no
// window is expected, or when the engine left no text.
htmlhelp::WindowId HTMLHelp::call(QWidget* owner, const QString& file, unsigned command,
                                  const htmlhelp::Data& data) {
  if (engineCall()) return engineCall()(owner, file, command, data);
  const htmlhelp::WindowId id = htmlhelp::HtmlHelp(owner, file, command, data);
  // A display that opens nothing says why.
  if (id == 0 && command != htmlhelp::HH_CLOSE_ALL && !htmlhelp::LastError().isEmpty())
    ShowWarning(htmlhelp::LastError());
  return id;
}

// The three message helpers differ just in the icon; the result of msg::show is returned as an
// int.
int HTMLHelp::ShowError(const QString& text) const {
  return int(msg::show(text, msg::Icon::Critical, QString::fromLatin1(kTitle)));
}
int HTMLHelp::ShowWarning(const QString& text) const {
  return int(msg::show(text, msg::Icon::Exclamation, QString::fromLatin1(kTitle)));
}
int HTMLHelp::ShowInfo(const QString& text) const {
  return int(msg::show(text, msg::Icon::Information, QString::fromLatin1(kTitle)));
}

// Looks at the last three characters, ignoring case, so "Guia.CHM" passes. A name that fails, an
// empty one included, is reported here, so callers return without a message of their own.
bool HTMLHelp::IsHelpFile(const QString& name) const {
  if (name.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) != 0) {
    ShowWarning(name + " is not a valid HTML Help file.");
    return false;
  }
  return true;
}

// The same test as IsHelpFile with "txt" as the ending. HHDisplayPopup needs it for type 1, just
// before the text file is joined to the .chm path.
bool HTMLHelp::IsPopupFile(const QString& name) const {
  if (name.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0) {
    ShowWarning("The file specified as the text popup source, '" + name + "', is not a valid popup file.");
    return false;
  }
  return true;
}

// Registry text may carry its closing null. Cutting at the first one keeps it out of the paths
// built from the value.
QString HTMLHelp::TrimAtNull(const QString& text) const {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}

// Returns the value's name as the registry spells it and puts its text in *data; without a match
// the result is empty and *data is left alone. An empty valueName looks for the key's unnamed
// default value. The returned name is then empty too, so just *data shows a hit.
QString HTMLHelp::FindRegValue(const QString& root, const QString& key, const QString& valueName,
                               QString* data) const {
  QString matched;
  reg::HKEY h = 0;
  if (reg::RegOpenKeyEx(rootKeyFromName(root), key, 0, reg::KEY_QUERY_VALUE, &h) != reg::ERROR_SUCCESS)
    return matched;
  // Walks through the values instead of asking for one by name, so that the stored spelling can be
  // returned. Every way out of the loop is a break, because the key still has to be closed below.
  for (std::uint32_t index = 0;; ++index) {
    char name[2048];
    // Set again for each value, since the call overwrites it: the buffer size goes in and the
    // length of the name comes out.
    std::uint32_t cch = sizeof name;
    std::uint32_t type = 0, size = 0;
    if (reg::RegEnumValue(h, index, name, &cch, &type, nullptr, &size) != reg::ERROR_SUCCESS) break;
    const QString found = QString::fromUtf8(name, cch);
    const bool nameMatches =
        valueName.isEmpty() ? found.isEmpty() : found.compare(valueName, Qt::CaseInsensitive) == 0;
    // A number or binary value of the same name is passed over, and the search goes on.
    if ((type != reg::REG_SZ && type != reg::REG_EXPAND_SZ) || !nameMatches) continue;
    // One byte at least, so there is storage to point at even for a value of size 0. The qMin
    // further down keeps a reported length above the buffer's size from reading past its end.
    QByteArray buffer(qMax<std::uint32_t>(size, 1), '\0');
    std::uint32_t got = size;
    if (reg::RegQueryValueEx(h, found, &type, reinterpret_cast<std::uint8_t*>(buffer.data()), &got) !=
        reg::ERROR_SUCCESS)
      break;
    QString text = TrimAtNull(QString::fromUtf8(buffer.constData(), qMin<qsizetype>(got, buffer.size())));
    if (type == reg::REG_EXPAND_SZ) text = expandEnvironment(text);
    matched = found;
    if (data) *data = text;
    break;
  }
  reg::RegCloseKey(h);
  return matched;
}

// Looks up the bare file name under kRegistryKey in HKLM, where the value's name is the file and
// its data the folder. The outcome is left in the regFile members: name and folder are cleared
// when there is no entry, and regFileExists_ tells whether the registered file is really there.
bool HTMLHelp::HHCheckRegistry(const QString& FileToCheck) {
  if (FileToCheck.isEmpty()) return false;
  regFileExists_ = false;
  if (!IsHelpFile(FileToCheck)) return false;
  const QString bare = bareName(FileToCheck);
  QString data;
  const QString matched = FindRegValue("HKLM", kRegistryKey, bare, &data);
  if (matched.isEmpty() || matched.compare(bare, Qt::CaseInsensitive) != 0) {
    regFileName_.clear();
    regFilePath_.clear();
  } else {
    regFileName_ = matched;
    regFilePath_ = data;
    // The joined path contains a slash, so EnsureFileExists takes it as complete and does not come
    // back here. Without the slash the two methods would keep calling each other.
    QString registered = regFilePath_ + "/" + regFileName_;
    regFileExists_ = EnsureFileExists(registered);
  }
  return false;
}

// Rewrites its argument: a bare name gets the registered folder or, without an entry, the
// program's folder. With "a.chm" unregistered and the program in /opt/v it becomes "/opt/v/a.chm".
// A name that already has a folder is used as it stands. The user is told when the resulting file
// does not exist.
bool HTMLHelp::EnsureFileExists(QString& FileToFind) {
  if (!hasFolder(FileToFind)) {
    HHCheckRegistry(FileToFind);
    FileToFind =
        !regFileName_.isEmpty() ? regFilePath_ + "/" + regFileName_ : programFolder() + "/" + FileToFind;
  }
  if (!QFileInfo::exists(FileToFind)) {
    ShowWarning("The file " + FileToFind + " does not exist." + QChar(10) +
                "Please make sure the correct path and file name have been specified.");
    return false;
  }
  return true;
}

// The common path of the seven display methods. chmFile_ is resolved in place, so later calls
// start from the full path. A failed check ends the request before the engine is called; otherwise
// the engine's id goes to wndHandle_ for HHWndHandle().
void HTMLHelp::display(Display kind, QWidget* CallingForm) {
  try {
    if (!IsHelpFile(chmFile_)) return;
    if (!EnsureFileExists(chmFile_)) return;
    // The calling form becomes the owner only when showOnTop_ is set; otherwise the engine gets
    // none.
    QWidget* owner = showOnTop_ ? CallingForm : nullptr;
    const bool lookUp = kind == Display::Keyword || kind == Display::ALink;
    // The window name follows a ">", as in "/opt/a.chm>main", and a blank name counts as none. The
    // two look-ups use the plain file and carry the window name in link.window instead.
    const QString file = (lookUp || window_.trimmed().isEmpty()) ? chmFile_ : chmFile_ + ">" + window_;
    htmlhelp::AkLink link;
    if (lookUp) {
      // A keyword look-up first displays the file and then sends the look-up below, whose id
      // replaces this one in wndHandle_. An A-link look-up has no such first step.
      if (kind == Display::Keyword) wndHandle_ = call(owner, chmFile_, htmlhelp::HH_DISPLAY_TOPIC, {});
      // Empty texts become null strings, so a property that was set to "" reaches the engine in
      // the same form as one that was never set.
      if (defaultUrl_.isEmpty()) defaultUrl_ = QString();
      if (msgText_.isEmpty()) msgText_ = QString();
      if (msgTitle_.isEmpty()) msgTitle_ = QString();
      link.keywords = kind == Display::Keyword ? keyword_ : alink_;
      link.url = defaultUrl_;
      link.msgText = msgText_;
      link.msgTitle = msgTitle_;
      link.window = window_.trimmed().isEmpty() ? QString() : window_;
    }
    switch (kind) {
      case Display::Topic: wndHandle_ = call(owner, file, htmlhelp::HH_DISPLAY_TOPIC, topicUrl_); break;
      case Display::Id: wndHandle_ = call(owner, file, htmlhelp::HH_HELP_CONTEXT, quint32(topicId_)); break;
      case Display::Search:
        wndHandle_ = call(owner, file, htmlhelp::HH_DISPLAY_SEARCH, htmlhelp::FtsQuery{});
        break;
      case Display::Index: wndHandle_ = call(owner, file, htmlhelp::HH_DISPLAY_INDEX, {}); break;
      case Display::Contents: wndHandle_ = call(owner, file, htmlhelp::HH_DISPLAY_TOC, {}); break;
      case Display::Keyword: wndHandle_ = call(owner, file, htmlhelp::HH_KEYWORD_LOOKUP, link); break;
      case Display::ALink: wndHandle_ = call(owner, file, htmlhelp::HH_ALINK_LOOKUP, link); break;
    }
  } catch (...) {
    // Like any failure of the engine: no help window.
  }
}

void HTMLHelp::HHDisplayContents(QWidget* CallingForm) { display(Display::Contents, CallingForm); }
void HTMLHelp::HHDisplayTopicURL(QWidget* CallingForm) { display(Display::Topic, CallingForm); }
void HTMLHelp::HHDisplayTopicID(QWidget* CallingForm) { display(Display::Id, CallingForm); }
void HTMLHelp::HHDisplaySearch(QWidget* CallingForm) { display(Display::Search, CallingForm); }
void HTMLHelp::HHDisplayIndex(QWidget* CallingForm) { display(Display::Index, CallingForm); }
void HTMLHelp::HHDisplayKeyword(QWidget* CallingForm) { display(Display::Keyword, CallingForm); }
void HTMLHelp::HHDisplayALink(QWidget* CallingForm) { display(Display::ALink, CallingForm); }

// Asks whether the stored window is still open before handing it out. A closed window is
// forgotten, so the first call after closing says it was closed and the next one says there is
// none to retrieve.
htmlhelp::WindowId HTMLHelp::HHWndHandle() {
  if (wndHandle_ == 0) {
    ShowInfo("No HTML Help window handle to retrieve.");
    return 0;
  }
  if (!htmlhelp::IsWindow(wndHandle_)) {
    ShowInfo("The last HTML Help window opened has been closed.");
    wndHandle_ = 0;
    return 0;
  }
  return wndHandle_;
}

// Type 1 takes text number popupId_ from popupFile_ inside the .chm, 2 sends id 0 and 4 shows
// popupText_ itself; other values show nothing. The pop-up appears at the mouse pointer. An early
// return leaves the style properties as they were set, because the reset comes after the call.
void HTMLHelp::HHDisplayPopup(QWidget* CallingForm) {
  if (popupType_ == 0) return;
  if (popupType_ == 1 && (!IsHelpFile(chmFile_) || !EnsureFileExists(chmFile_))) return;
  htmlhelp::Popup p;
  p.pt = QCursor::pos();
  if (popupType_ == 2) {
    // The program has no string resources: the pop-up gets no text.
    p.idString = 0;
  } else if (popupType_ == 4) {
    if (popupText_.isEmpty()) return;
    p.text = popupText_;
  } else {
    p.idString = quint32(popupId_);
  }
  // popupCustomColors_ switches text and background together.
  const QRgb fg = popupCustomColors_ ? popupCustomTextColor_ : popupTextColor_;
  const QRgb bg = popupCustomColors_ ? popupCustomBackColor_ : popupBackColor_;
  // Colours come as BGR numbers.
  p.foreground = QColor(qBlue(fg), qGreen(fg), qRed(fg));
  // qBlue reads the lowest byte, which holds red in a BGR number: 0x0000FF becomes QColor(255, 0,
  // 0).
  p.background = QColor(qBlue(bg), qGreen(bg), qRed(bg));
  if (popupFont_.isEmpty()) popupFont_ = "Arial";
  if (popupSize_.isEmpty()) popupSize_ = "10";
  // Gives a text such as "Arial, 10, ascii, Bold Italic ". Face and size were given defaults just
  // above, so neither field is empty.
  p.font = popupFont_ + ", " + popupSize_ + ", ascii, " + (popupBold_ ? "Bold " : "") +
           (popupItalic_ ? "Italic " : "") + (popupUnderline_ ? "Underline" : "");
  if (popupType_ == 1) {
    if (!IsPopupFile(popupFile_)) return;
    // The text file inside the .chm follows "::/", as in "/opt/a.chm::/notas.txt".
    call(CallingForm, chmFile_ + "::/" + popupFile_, htmlhelp::HH_DISPLAY_TEXT_POPUP, p);
  } else if (popupType_ == 2 || popupType_ == 4) {
    call(CallingForm, QString(), htmlhelp::HH_DISPLAY_TEXT_POPUP, p);
  } else {
    return;
  }
  // The look lasts for one pop-up, so the next starts plain again. The type, file, id, text and
  // the custom-colour switch stay as set.
  popupTextColor_ = popupBackColor_ = popupCustomTextColor_ = popupCustomBackColor_ = 0;
  popupFont_ = "Arial";
  popupSize_ = "10";
  popupBold_ = popupItalic_ = popupUnderline_ = false;
}

// Writes a registry value named after the file with its folder as data. A file that already has an
// entry is left alone, even if the entry names another folder. FileToRegister is changed on the
// way and ends as the bare name.
void HTMLHelp::HHRegister(QString& FileToRegister) {
  if (FileToRegister.isEmpty() || !IsHelpFile(FileToRegister)) return;
  HHCheckRegistry(FileToRegister);
  if (!regFileName_.isEmpty()) {
    ShowInfo("The file " + FileToRegister + " is already registered.  " +
             "HHRegister will not be run as no action need be taken.");
    return;
  }
  // Kept because EnsureFileExists may rewrite FileToRegister, while the folder is cut from the
  // text the caller gave.
  const QString asPassed = FileToRegister;
  if (!IsHelpFile(FileToRegister) || !EnsureFileExists(FileToRegister)) return;
  if (!hasFolder(FileToRegister)) {
    ShowWarning("Cannot register " + FileToRegister + " without having a supplied path." + QChar('"'));
    return;
  }
  FileToRegister = bareName(FileToRegister);
  // What is left without the bare name, closing slash included: "/opt/ayuda/a.chm" has 16
  // characters, less 5 for "a.chm", which leaves "/opt/ayuda/".
  const QString folder = asPassed.left(qMax<qsizetype>(0, asPassed.size() - FileToRegister.size()));
  reg::HKEY h = 0;
  if (reg::RegCreateKeyEx(reg::HKEY_LOCAL_MACHINE, kRegistryKey, reg::KEY_CREATE_SUB_KEY | reg::KEY_SET_VALUE,
                          &h) != reg::ERROR_SUCCESS) {
    ShowWarning("HTML Help Class: HHRegister Error");
    return;
  }
  QByteArray bytes = folder.toUtf8();
  // REG_SZ data is stored with its closing null, and bytes.size() below counts it.
  bytes.append('\0');
  if (reg::RegSetValueEx(h, FileToRegister, reg::REG_SZ,
                         reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         std::uint32_t(bytes.size())) == reg::ERROR_SUCCESS) {
    reg::RegCloseKey(h);
  } else {
    reg::RegCloseKey(h);
    HHCheckRegistry(FileToRegister);
  }
}

// Deletes the registry value and leaves the file on disk. The argument is cut to the bare name,
// since that is what the value is called.
void HTMLHelp::HHUnRegister(QString& FileToUnRegister) {
  if (FileToUnRegister.isEmpty() || !IsHelpFile(FileToUnRegister)) return;
  HHCheckRegistry(FileToUnRegister);
  if (regFileName_.isEmpty()) {
    ShowInfo("The file " + FileToUnRegister + " is not registered.  " +
             "HHUnRegister will not be run as no action need be taken.");
    return;
  }
  FileToUnRegister = bareName(FileToUnRegister);
  reg::HKEY h = 0;
  if (reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, kRegistryKey, 0, reg::KEY_SET_VALUE, &h) ==
      reg::ERROR_SUCCESS) {
    reg::RegDeleteValue(h, FileToUnRegister);
    reg::RegCloseKey(h);
  }
  // Looks again so that the regFile members show the state after the deletion; if it failed, the
  // entry is found once more.
  HHCheckRegistry(FileToUnRegister);
}

// An exception from the engine or from a replacement call stops here, so closing help does not
// disturb the caller. wndHandle_ is not cleared, as HHWndHandle() finds out by itself that the
// window is gone.
void HTMLHelp::HHClose() {
  try {
    call(nullptr, QString(), htmlhelp::HH_CLOSE_ALL, {});
  } catch (...) {
  }
}

void HTMLHelp::HHDeleteJumpURLSysMenu(htmlhelp::WindowId) {
  // Our help window has no jump-to-address command in its window menu: nothing to remove.
}

// The form is not needed, because Qt's What's This mode applies to the whole application.
void HTMLHelp::HHInvokeWhatsThisHelp(QWidget*) { QWhatsThis::enterWhatsThisMode(); }

// 1 gives a full path beside the program, 2 a bare name of the kind HHDisplayPopup joins to the
// .chm, and any other number an empty string.
QString HTMLHelp::HHSetHelpFile(qint32 intSelHelpFile) const {
  if (intSelHelpFile == 1) return programFolder() + "/Library.chm";
  if (intSelHelpFile == 2) return QStringLiteral("Library.txt");
  return {};
}

// Asks just for a library path; ReadHHVersion also checks that the file is there.
bool HTMLHelp::HHInstalled() const { return !htmlhelp::EngineLibraryPath().isEmpty(); }

QString HTMLHelp::LongPathName(const QString& path) const {
  // Linux has no short names: every path is already long.
  return path;
}

int HTMLHelp::WindowsPlatform() const { return 0; }

// With a build of 0 the last two parts shrink to one of four digits: 5, 0, 0, 518 gives
// "5.00.0518". Padding widens short numbers and never cuts long ones.
QString HTMLHelp::VersionText(quint16 major, quint16 minor, quint16 build, quint16 revision) {
  QString text = QString::number(major) + "." + QString::number(minor).rightJustified(2, '0') + ".";
  if (build > 0)
    text += QString::number(build).rightJustified(2, '0') + "." +
            QString::number(revision).rightJustified(2, '0');
  else
    text += QString::number(revision).rightJustified(4, '0');
  return text;
}

// Gives -1, 0 or 1 for a below, equal to or above b. Missing parts count as 0 and leading zeros do
// not matter, so "5.00" equals "5.0.0". An empty text has one part that is no number, which puts
// it below any numeric version.
int HTMLHelp::CompareVersions(const QString& a, const QString& b) {
  const QStringList pa = a.split('.'), pb = b.split('.');
  for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
    bool okA = true, okB = true;
    const qlonglong va = i < pa.size() ? pa[i].trimmed().toLongLong(&okA) : 0;
    const qlonglong vb = i < pb.size() ? pb[i].trimmed().toLongLong(&okB) : 0;
    // A part that is no number ("unknown") is below every version.
    if (!okA || !okB) return okA == okB ? 0 : (okA ? 1 : -1);
    if (va != vb) return va < vb ? -1 : 1;
  }
  return 0;
}

// On failure the user gets a message and hhVersion_ keeps what it had, which is empty if no read
// has succeeded yet.
void HTMLHelp::ReadHHVersion() {
  const QString path = LongPathName(htmlhelp::EngineLibraryPath());
  if (path.isEmpty()) {
    ShowError(QStringLiteral("Hhctrl.ocx is not registered.  ") + "Please install HTML Help.");
    return;
  }
  if (!QFileInfo::exists(path)) {
    ShowError(QStringLiteral("Hhctrl.ocx is not in its registered location.  ") +
              "Please reinstall HTML Help.");
    return;
  }
  // Splitting and rebuilding the engine's text gives the padded spelling that the friendly names
  // are looked up by.
  const VersionParts v = partsOf(htmlhelp::EngineVersion());
  hhVersion_ = VersionText(v.major, v.minor, v.build, v.revision);
}

// The same steps as ReadHHVersion for the browser library, with the result in ieVersion_.
void HTMLHelp::ReadIEVersion() {
  const QString path = LongPathName(htmlhelp::BrowserLibraryPath());
  if (path.isEmpty()) {
    ShowError(QStringLiteral("Shdocvw.dll is not registered.  ") + "Please install Internet Explorer.");
    return;
  }
  if (!QFileInfo::exists(path)) {
    ShowError(QStringLiteral("Internet Explorer is not in its registered location.  ") +
              "Please reinstall Internet Explorer.");
    return;
  }
  const VersionParts v = partsOf(htmlhelp::BrowserVersion());
  ieVersion_ = VersionText(v.major, v.minor, v.build, v.revision);
}

// Reads the version just when none is held. An "unknown" put there by HHVerifyMinConfig counts as
// held and matches no entry, so the friendly name becomes "unknown" too.
void HTMLHelp::SetHHFriendlyName() {
  if (hhVersion_.isEmpty()) ReadHHVersion();
  hhFriendly_ = friendlyName(hhVersion_, {{"4.72.7290.00", "1.0"},
                                          {"4.72.7323.00", "1.1"},
                                          {"4.72.7325.00", "1.1a"},
                                          {"4.72.8164.00", "1.1b"},
                                          {"4.73.8252.00", "1.2"},
                                          {"4.73.8412.00", "1.21"},
                                          {"4.73.8474.00", "1.21a"},
                                          {"4.73.8561.00", "1.22"},
                                          {"4.74.8566.00", "1.3 Windows 2000 Beta"},
                                          {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"},
                                          {"4.74.8702.00", "1.3"}});
}

// As long as no version can be read, each call tries again and shows the error message again.
void HTMLHelp::SetIEFriendlyName() {
  if (ieVersion_.isEmpty()) ReadIEVersion();
  ieFriendly_ = friendlyName(ieVersion_, {{"4.70.1155.0000", "3.0"},
                                          {"4.70.1158.0000", "3.0 OSR2"},
                                          {"4.70.1215.0000", "3.02"},
                                          {"4.70.1300.0000", "3.02"},
                                          {"4.71.1008.3000", "4.0 PP2"},
                                          {"4.71.1712.5000", "4.0"},
                                          {"4.72.2106.7000", "4.01"},
                                          {"4.72.3110.0300", "4.0 SP1"},
                                          {"4.72.3612.1707", "4.0 SP2"},
                                          {"5.00.0518.5000", "5.0 beta 1"},
                                          {"5.00.0910.1308", "5.0 beta 2"},
                                          {"5.00.2014.2130", "5.0"},
                                          {"5.00.2314.1000", "5.0a (Office 2000)"},
                                          {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
                                          {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
                                          {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
                                          {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
                                          {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"},
                                          {"5.00.2919.6307", "5.01"},
                                          {"5.50.3825.1300", "5.5 Platform Preview"}});
}

// A successful read also replaces an "unknown" left by HHVerifyMinConfig.
QString HTMLHelp::HHVersion() {
  ReadHHVersion();
  return hhVersion_;
}

QString HTMLHelp::IEVersion() {
  ReadIEVersion();
  return ieVersion_;
}

// Unlike HHVersion(), this works from the version already held, if there is one.
QString HTMLHelp::HHFriendlyName() {
  SetHHFriendlyName();
  return hhFriendly_;
}

QString HTMLHelp::IEFriendlyName() {
  SetIEFriendlyName();
  return ieFriendly_;
}

// True when both installed versions reach their minimum. Codes 17 and 256 ask for at least
// "4.72.7323" and "4.70.1155". A code outside its table gives false and turns that version into
// "unknown". The friendly names are set again on both ways out.
bool HTMLHelp::HHVerifyMinConfig(qint32 MinHHVersion, qint32 MinIEVersion) {
  ReadHHVersion();
  ReadIEVersion();
  bool helpOk = false;
  if (const char* min = minHelpVersion(MinHHVersion)) {
    helpOk = CompareVersions(hhVersion_, QLatin1String(min)) >= 0;
  } else {
    // Must come before SetHHFriendlyName(), which derives the friendly name from this text.
    hhVersion_ = QStringLiteral("unknown");
  }
  const char* minBrowser = minBrowserVersion(MinIEVersion);
  if (!minBrowser) {
    ieVersion_ = QStringLiteral("unknown");
    SetHHFriendlyName();
    SetIEFriendlyName();
    return false;
  }
  const bool browserOk = CompareVersions(ieVersion_, QLatin1String(minBrowser)) >= 0;
  SetHHFriendlyName();
  SetIEFriendlyName();
  return helpOk && browserOk;
}
