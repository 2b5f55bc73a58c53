#pragma once
// The luminaire catalogue table: the element and scheme catalogue data of a luminaire with its luminaire
// columns (lamps, optical parts, ratings, its four intensity curves). Bound by column position in the order
// below (80 columns); after each read the NULL and derivation rules of the table apply. A forward curve name
// ending in ".ldt" or ".ies" names a photometric file below "\Base\LDT\" or "\Base\IES\".

#include <vector>

#include "catalogue/LumDataStruct.h"
#include "catalogue/SchemeElemSet.h"

class CLumSet : public CSchemeElemSet, public CLumDopBaseData {
 public:
  explicit CLumSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;
  // The catalogue parts as the scheme-element recordset copies them, then the luminaire data.
  CLumSet& operator=(const CLumSet& other);

  // The table the recordset was opened on, named in the messages of its readers; set by whoever opens it.
  CString m_strTableName;
};

// The folder of a catalogue's photometric files: the installation's "Base" folder, the database name unless it
// is a ".mdb" file, the table name when given, the series when given.
void GetCatalogBasePath(CString& path, const CString& database, const CString& table, const CString& series);
// Whether a name from a drawing or a catalogue row can be one folder of a photometric path: not empty, no
// separator, no drive and not "." or "..". Paths are built only from such names, so that none leads out of
// the installation's "Base" folder.
bool IsCatalogPathPart(const CString& name);
// Whether every part of a relative path ("\" or "/" between them) passes IsCatalogPathPart.
bool IsCatalogRelativePath(const CString& path);
// The photometric file a row's forward curve name names, by its last three characters: 'L' for "ldt" or
// "LDT" (EULUMDAT), 'I' for "ies" or "IES", 0 for a curve of the curve table.
char PhotometricFileKind(const CString& forwardName);
// The path of that file below "\Base\LDT\" or "\Base\IES\"; empty for a curve name or for a name that is no
// relative path of plain names.
CString PhotometricFilePath(const CString& forwardName);

// The entries of a photometric folder in name order: its subfolders (no extension), or its files whose names end
// with the extension in any case. Nothing when the folder is missing.
std::vector<CString> ListPhotometricFolder(const CString& folder, const wchar_t* extension);
