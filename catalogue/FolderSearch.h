#pragma once
// Files of the catalogue: the folder-tree search is the shell's (symbol drawings and catalogue
// databases are found alike); whether a catalogue file exists.

#include "platform/mfc/String.h"
#include "shell/FieldValidation.h"

// Whether a regular file exists at the path.
bool CatalogFileExists(const CString& path);
