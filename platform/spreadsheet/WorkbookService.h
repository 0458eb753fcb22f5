#pragma once

#include <QString>
#include <functional>

// Where exported workbooks go and who opens them. The real opener hands the file to the desktop's
// spreadsheet program; tests install their own and read the file.
namespace sheet {

// The user's own folder for exported workbooks (created 0700 on first use; a folder of that name
// that is not the user's own, or a link, is refused and a fresh private folder used instead).
QString exportFolder();
// Replaces the export folder (tests); an empty path restores the default.
void setExportFolder(const QString& folder);

// A file name made from a table's title: only letters, digits, blanks and - _ . ( ) , % survive,
// nothing can climb out of the folder, and an existing file is never overwritten.
QString workbookPathFor(const QString& title);

// True when a workbook can be written here: the export folder is there and writable. The
// workbook is written by the program itself, so no spreadsheet program is needed for it.
bool canWriteWorkbooks();

using Opener = std::function<bool(const QString& path)>;
bool openWorkbook(const QString& path);
// Returns the previous opener; an empty one restores the desktop's.
Opener setOpener(Opener opener);

}  // namespace sheet
