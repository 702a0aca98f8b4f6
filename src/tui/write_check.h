#pragma once
// The last word before a file prompt's answer is written over: the files the program reads
// are never written, and an existing file is replaced only when the user says so.

#include <string>

#include "tui/ui.h"

namespace kolvar::tui {

/// Whether the chosen file may be written. A file the program reads (Ui::FilesInUse) is
/// refused with a " Warning " box, whatever name it goes by: files are compared by device and
/// inode, so a link or another spelling of the path is caught too. An existing regular file
/// is written only when the user chooses Proceed at a " Warning! " question naming it. A name
/// that does not exist yet, or one that is no regular file (the write reports what happens),
/// is taken as it is.
bool MayWriteFile(Ui& ui, const std::string& path);

}  // namespace kolvar::tui
