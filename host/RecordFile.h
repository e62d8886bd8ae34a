// Chart records in files, read and written through the object's Serialize as a host does.
#pragma once

#include "afx/core/CString.h"

class CQuillonExtension;

// Stores through a temporary file: a record that cannot be written whole keeps its old bytes.
// False, with the archive's or the file's own message, when the record cannot be read or
// written; a record that ends early leaves the fields read before the end loaded.
bool LoadRecord(CQuillonExtension& chart, const CString& strPath, CString& strError);
bool StoreRecord(CQuillonExtension& chart, const CString& strPath, CString& strError);
