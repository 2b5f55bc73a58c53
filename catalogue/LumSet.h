#pragma once
// The luminaire catalogue table: the element and scheme catalogue data of a luminaire with its luminaire
// columns (lamps, curves, efficiency) and the photometric file its intensity curves are in. Bound by column
// position in the order below; numeric NULLs are replaced as they are fetched.

#include <vector>

#include "catalogue/LumDataStruct.h"
#include "catalogue/SchemeElemSet.h"

class CLumSet : public CSchemeElemSet, public CLumDopBaseData {
 public:
  explicit CLumSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  void DoFieldExchange(CFieldExchange* pFX) override;

  // [CurveFile]: a photometric file below "\Base\IES\" (name ending in .ies) or "\Base\LDT\" (.ldt); empty
  // when the row's curves are in no file.
  CString CurveFile;
  // The full path of CurveFile; empty when there is none or when it is not a relative path of plain folder
  // names.
  CString CurveFilePath() const;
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
// Whether every part of a relative path ("\\" or "/" between them) passes IsCatalogPathPart.
bool IsCatalogRelativePath(const CString& path);

// The entries of a photometric folder in name order: its subfolders (no extension), or its files whose names end
// with the extension in any case. Nothing when the folder is missing.
std::vector<CString> ListPhotometricFolder(const CString& folder, const wchar_t* extension);
