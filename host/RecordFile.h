// Chart records in files, read and written through the object's Serialize as a host does.
#pragma once

#include "afx/core/CString.h"

class CQuillonExtension;

// False, with the archive's or the file's own message, when the record cannot be read or
// written; a record that ends early leaves the fields read before the end loaded.
bool LoadRecord(CQuillonExtension& chart, const CString& strPath, CString& strError);
bool StoreRecord(CQuillonExtension& chart, const CString& strPath, CString& strError);
