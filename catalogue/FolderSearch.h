#pragma once
// Depth-first search for a file in a folder tree (the symbol drawings below
// Elements, the catalogue databases below Base). Paths are read as every file
// call reads them (platform/win/Path.h); found paths are built with "\\" as
// the module builds every path.
// A folder reached twice (a symbolic link back up the tree) is searched once.

#include "platform/mfc/String.h"

// Searches the folder and its sub-folders, each sub-folder at once before the
// remaining entries, for a file of exactly that name (case significant). On
// success the folder names the sub-folder holding it; otherwise unchanged.
bool FindCatalogFileInTree(const CString& fileName, CString& folder);

// FindCatalogFileInTree for name + "." + extension (the bare name when the
// extension is empty); on success path is "<found folder>\\<name>".
bool FindUgoFile(CString name, const CString& extension, const CString& folder, CString& path);

// Whether a regular file exists at the path.
bool CatalogFileExists(const CString& path);
