// CDatabase: one ODBC connection, opened from a connection text.
#pragma once

#include "afx/core/CString.h"

class CDatabase
{
public:
   CDatabase() = default;
   CDatabase(const CDatabase&) = delete;
   CDatabase& operator=(const CDatabase&) = delete;
   virtual ~CDatabase();

   // Connects with the text (without an "ODBC;" prefix); FALSE when the driver answers
   // that there is no connection to make, a CDBException for any failure. No options
   // exist: the driver is never asked to show a dialog, as no window could own it.
   virtual BOOL OpenEx(LPCTSTR pszConnectString, DWORD dwOptions = 0);
   virtual void Close();
   BOOL IsOpen() const { return m_hdbc != nullptr; }
   // Whether the driver manager lists a driver of that name, in any case; it reads its list
   // afresh each time.
   static BOOL IsDriverInstalled(LPCTSTR pszName);

   void* m_henv = nullptr;
   void* m_hdbc = nullptr;

private:
   void AllocHandles();
};
