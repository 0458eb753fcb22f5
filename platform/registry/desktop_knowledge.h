#pragma once

// What the Linux desktop knows that the registry used to hold: which program opens a kind of file,
// where the user's folders are, who the user is.

#include <QList>
#include <QPair>
#include <QString>

namespace desktopinfo {

// Full path of the program that the desktop's MIME associations (mimeapps.list and .desktop files,
// XDG rules) open files of this extension with ("xls"); empty when none is installed. A program
// named by absolute path is given as it is, whether it exists or not; a bare name is looked up on
// PATH and gives nothing when it is not there.
QString defaultProgramForExtension(const QString& extension);

// The user folders under the names of the "Shell Folders" values ("Desktop", "Personal", ...).
QList<QPair<QString, QString>> shellFolders();

// The logged-on user's name.
QString userName();

// Stand-ins for the system folders: the system's root of installed software and its libraries.
QString windowsDirectory();
QString systemDirectory();

}  // namespace desktopinfo
