#pragma once
// The data folder is this program's while it runs: one program per folder, and what a killed
// run left behind is cleared away before anything else is done.
#include <QString>

class QWidget;

namespace sk {

// Takes the data folder's lock and removes the temporary files a killed run left there. False
// when another copy of the program runs on the folder or the folder cannot be written: the
// staff have been told, nothing was touched, and the program must end.
bool ClaimDataFolder(QWidget* parent);

// Removes the temporary files of restores, compactions and safe writes (ours only) from folder
// and its 备份 folder.
void RemoveLeftoverFiles(const QString& folder);

// Tells the staff that the data folder or a file in it cannot be written, why, and that the
// program closes (every caller ends it).
void ShowCannotWrite(QWidget* parent, const QString& reason);

}  // namespace sk
