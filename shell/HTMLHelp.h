/*
 * Callers set the properties first and then call a display method, which reads them and keeps the
 * id of the opened window for HHWndHandle(). Registry checks and version reads store their results
 * in members that the getters hand out. All this state belongs to one object, except the engine
 * call, which is static and shared by all of them.
 */
#pragma once

// The help component: properties, one display method per kind of help, text pop-ups, help-file
// registration and the version checks, driving our help engine. Its messages are English.

#include <QColor>
#include <QString>
#include <functional>

#include "platform/htmlhelp/HtmlHelpApi.h"

class QWidget;

// Owns no widgets: a calling form is passed in for each display and is not kept afterwards.
class HTMLHelp {
 public:
  // The engine call, replaceable so tests see what would be sent.
  using HtmlHelpCall = std::function<htmlhelp::WindowId(QWidget* owner, const QString& file, unsigned command,
                                                        const htmlhelp::Data& data)>;
  static HtmlHelpCall setHtmlHelpCall(HtmlHelpCall call);

  static constexpr const char* kTitle = "HTML Help Class";
  // Lies under HKEY_LOCAL_MACHINE; each help file has a value here, named after the file and
  // holding its folder.
  static constexpr const char* kRegistryKey = "Software\\Microsoft\\Windows\\HTML Help";

  // Plain properties.
  QString CHMFile() const { return chmFile_; }
  // Takes a full path or a bare name. A display method replaces a bare name by the path it
  // resolves to, so CHMFile() can then return more than was set.
  void setCHMFile(const QString& v) { chmFile_ = v; }
  QString HHWindow() const { return window_; }
  void setHHWindow(const QString& v) { window_ = v; }
  bool HHShowOnTop() const { return showOnTop_; }
  void setHHShowOnTop(bool v) { showOnTop_ = v; }
  QString HHTopicURL() const { return topicUrl_; }
  void setHHTopicURL(const QString& v) { topicUrl_ = v; }
  qint32 HHTopicID() const { return topicId_; }
  void setHHTopicID(qint32 v) { topicId_ = v; }
  QString HHKeyword() const { return keyword_; }
  void setHHKeyword(const QString& v) { keyword_ = v; }
  QString HHALink() const { return alink_; }
  void setHHALink(const QString& v) { alink_ = v; }
  QString HHDefaultURL() const { return defaultUrl_; }
  void setHHDefaultURL(const QString& v) { defaultUrl_ = v; }
  QString HHMsgText() const { return msgText_; }
  void setHHMsgText(const QString& v) { msgText_ = v; }
  QString HHMsgTitle() const { return msgTitle_; }
  void setHHMsgTitle(const QString& v) { msgTitle_ = v; }
  // This and the next two getters report the latest registry lookup; the name is empty if that
  // found no entry.
  QString HHRegFileName() const { return regFileName_; }
  QString HHRegFilePath() const { return regFilePath_; }
  bool HHRegFileExists() const { return regFileExists_; }
  // 0, the starting value, shows no pop-up. HHDisplayPopup acts on 1, 2 and 4.
  void setHHPopupType(qint32 v) { popupType_ = v; }
  void setHHPopupFile(const QString& v) { popupFile_ = v; }
  void setHHPopupID(qint32 v) { popupId_ = v; }
  void setHHPopupText(const QString& v) { popupText_ = v; }
  // Red is in the lowest byte, so 0x0000FF gives red text. The plain pair applies while
  // HHPopupCustomColors() is false.
  void setHHPopupTextColor(QRgb v) { popupTextColor_ = v; }
  void setHHPopupBackColor(QRgb v) { popupBackColor_ = v; }
  // The custom pair applies while HHPopupCustomColors() is true, and goes back to 0 after a pop-up
  // just as the plain pair does.
  void setHHPopupCustomTextColor(QRgb v) { popupCustomTextColor_ = v; }
  void setHHPopupCustomBackColor(QRgb v) { popupCustomBackColor_ = v; }
  bool HHPopupCustomColors() const { return popupCustomColors_; }
  void setHHPopupCustomColors(bool v) { popupCustomColors_ = v; }
  void setHHPopupTextFont(const QString& v) { popupFont_ = v; }
  // A text, because it goes unchanged into the engine's font description; empty means "10".
  void setHHPopupTextSize(const QString& v) { popupSize_ = v; }
  void setHHPopupTextBold(bool v) { popupBold_ = v; }
  void setHHPopupTextItalic(bool v) { popupItalic_ = v; }
  void setHHPopupTextUnderline(bool v) { popupUnderline_ = v; }

  // Computed on each read.
  bool HHInstalled() const;
  // The version getters are not const: a read stores its result and may show an error message.
  QString HHVersion();
  QString IEVersion();
  QString HHFriendlyName();
  QString IEFriendlyName();
  // The help window opened last; messages when there is none or it was closed.
  htmlhelp::WindowId HHWndHandle();

  // Display methods.
  void HHDisplayContents(QWidget* CallingForm);
  void HHDisplayTopicURL(QWidget* CallingForm);
  void HHDisplayTopicID(QWidget* CallingForm);
  void HHDisplaySearch(QWidget* CallingForm);
  void HHDisplayIndex(QWidget* CallingForm);
  void HHDisplayKeyword(QWidget* CallingForm);
  void HHDisplayALink(QWidget* CallingForm);
  void HHDisplayPopup(QWidget* CallingForm);

  // Other members.
  bool HHCheckRegistry(const QString& FileToCheck);
  // The argument comes back with a folder added to a bare name, whether or not the file exists.
  bool EnsureFileExists(QString& FileToFind);
  // May cut the caller's string to the bare file name, so pass a copy if the path is still needed.
  // HHUnRegister does the same.
  void HHRegister(QString& FileToRegister);
  void HHUnRegister(QString& FileToUnRegister);
  void HHClose();
  void HHDeleteJumpURLSysMenu(htmlhelp::WindowId HH_hWnd);
  void HHInvokeWhatsThisHelp(QWidget* CallingForm);
  // Takes codes 16 to 26 for the engine and 256 to 273 for the browser; any other makes the result
  // false.
  bool HHVerifyMinConfig(qint32 MinHHVersion, qint32 MinIEVersion);
  QString HHSetHelpFile(qint32 intSelHelpFile) const;

  // Versions compared part by part as numbers ("4.72.10000" is above "4.72.7290").
  static int CompareVersions(const QString& a, const QString& b);
  // The text of a file version as the component writes it: 4.72.7290.0 gives "4.72.7290.00".
  static QString VersionText(quint16 major, quint16 minor, quint16 build, quint16 revision);

 private:
  // Tells display() which command to send. Keyword and ALink are look-ups and carry their settings
  // in an AkLink.
  enum class Display { Topic, Id, Search, Index, Contents, Keyword, ALink };
  void display(Display kind, QWidget* CallingForm);
  bool IsHelpFile(const QString& name) const;
  bool IsPopupFile(const QString& name) const;
  // data may be null when just the name is wanted.
  QString FindRegValue(const QString& root, const QString& key, const QString& valueName,
                       QString* data) const;
  QString TrimAtNull(const QString& text) const;
  QString LongPathName(const QString& path) const;
  int WindowsPlatform() const;
  void ReadHHVersion();
  void ReadIEVersion();
  void SetHHFriendlyName();
  void SetIEFriendlyName();
  int ShowError(const QString& text) const;
  int ShowWarning(const QString& text) const;
  int ShowInfo(const QString& text) const;
  htmlhelp::WindowId call(QWidget* owner, const QString& file, unsigned command, const htmlhelp::Data& data);

  QString chmFile_, window_, topicUrl_, keyword_, alink_, defaultUrl_, msgText_, msgTitle_;
  bool showOnTop_ = false;
  qint32 topicId_ = 0;
  // Written by HHCheckRegistry; the folder may already end in a slash.
  QString regFileName_, regFilePath_;
  bool regFileExists_ = false;
  qint32 popupType_ = 0, popupId_ = 0;
  QString popupFile_, popupText_, popupFont_, popupSize_;
  QRgb popupTextColor_ = 0, popupBackColor_ = 0, popupCustomTextColor_ = 0, popupCustomBackColor_ = 0;
  bool popupCustomColors_ = false, popupBold_ = false, popupItalic_ = false, popupUnderline_ = false;
  // An empty version means that none has been read; "unknown" comes from a code outside the
  // tables.
  QString hhVersion_, ieVersion_, hhFriendly_, ieFriendly_;
  // The id from the last display call, 0 if it opened nothing. Pop-ups do not change it.
  htmlhelp::WindowId wndHandle_ = 0;
  bool haveHandle_ = false;
};
