// Chart records in files, read and written through the object's Serialize as a host does.
#pragma once

#include "host/output/HostPath.h"

#include "afx/core/CString.h"

class CFile;
class CQuillonExtension;

// Stores through a temporary file: a record that cannot be written whole keeps its old bytes.
// False, with the archive's or the file's own message, when the record cannot be read or
// written; a record that ends early leaves the fields read before the end loaded, and the
// message says after which byte it ends.
bool LoadRecord(CQuillonExtension& chart, const CString& strPath, CString& strError);
bool StoreRecord(CQuillonExtension& chart, const CString& strPath, CString& strError);
// LoadRecord for a command: false, with the message printed as the command's error, naming
// the record as given.
bool LoadRecordOrReport(CQuillonExtension& chart, const CGivenPath& record);
// Stores the record into an open file, such as one of a set written together; throws the
// file's or the archive's exception.
void WriteRecord(CQuillonExtension& chart, CFile& file);
