// Opening a local Access database file through the Access ODBC driver, and listing its tables.
#pragma once

#include "afx/core/CString.h"
#include "afx/core/CStringArray.h"

class CDatabase;

// The driver the connection asks for, by the name Windows registers it under.
extern const TCHAR kAccessDriverName[];

// Connects db to the .mdb file; FALSE when the driver makes no connection without an
// error. Throws a CDBException with the driver's text, or, where the driver gives none,
// one that names the file that could not be opened as an Access database.
BOOL OpenAccessDatabase(CDatabase& db, const CString& strPath);

// Appends the names of the file's tables in the catalogue's order, without saved queries
// and system tables: what the Data page offers. FALSE when no connection or statement can
// be had; a CDBException as for OpenAccessDatabase or from the catalogue, with the names
// read before it appended.
BOOL ReadAccessTableNames(const CString& strPath, CStringArray& arrNames);

// The path as the driver must see it: unchanged on Windows; under Wine, where the driver
// is a Unix program, the file's Unix path.
CString AccessDriverPath(const CString& strPath);
