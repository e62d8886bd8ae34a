// The data sources of the Data page's list, one row each: where the data is read, which of the
// page's inputs the source needs, what Browse looks for and whether a file goes with the page.
// The list texts are the settings layer's entries of m_nDataSource.
#pragma once

#include "ChartSettings.h"

// The Data page's inputs, one bit each.
enum EDataInput : unsigned
{
   kInputFile = 1u << 0,       // a file name with Browse
   kInputUrl = 1u << 1,        // shares the file name's label
   kInputSeparator = 1u << 2,
   kInputMySql = 1u << 3,      // server, database, user, password, table and filter
   kInputTable = 1u << 4,      // the list of the database's tables
};

// What Browse offers: default extension, initial file name and the dialog's filter.
struct CBrowseFilter
{
   LPCTSTR pszExtension;
   LPCTSTR pszFileName;
   LPCTSTR pszFilter;
};

struct CDataSource
{
   int nSource;                   // the row's index value of m_nDataSource
   bool bServer;                  // read by the web server on every request, not when the page is built
   unsigned nInputs;              // EDataInput bits
   const CBrowseFilter* pBrowse;  // null for a source without a file input
   bool bAssetFile;               // the file is published beside the page
};

// The row of an index value; null for an index outside the list, which shows no input,
// writes no data block and carries no file.
const CDataSource* FindDataSource(int nSource);

// The row's inputs; none for an index outside the list.
unsigned GetDataInputs(int nSource);

// What Browse offers for the source; a source without a file of its own browses for CSV.
const CBrowseFilter& GetBrowseFilter(int nSource);
