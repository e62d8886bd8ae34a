// Framework exceptions: thrown as heap objects and released by the catcher with Delete().
#pragma once

#include "CString.h"

// The catcher owns the exception and ends it with Delete():
//    catch (CArchiveException* e) { ...; e->Delete(); }
class CException
{
public:
   virtual ~CException() = default;

   virtual void Delete();
   // Copies the message, cut to nMaxError - 1 characters and NUL-terminated, into
   // pszError; FALSE (and an empty text) when the exception has no message.
   virtual BOOL GetErrorMessage(LPTSTR pszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
   // The message as a text; derived classes override this one.
   virtual CString GetMessageText() const;
   // Shows the message in a message box of the given type and returns its answer.
   virtual int ReportError(UINT nType = 0) const;
};

class CFileException : public CException
{
public:
   enum
   {
      none,
      generic,
      fileNotFound,
      badPath,
      tooManyOpenFiles,
      accessDenied,
      invalidFile,
      removeCurrentDir,
      directoryFull,
      badSeek,
      hardIO,
      sharingViolation,
      lockViolation,
      diskFull,
      endOfFile,
   };

   explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR pszFileName = nullptr);

   CString GetMessageText() const override;
   // The cause that a C library error number stands for.
   static int ErrnoToException(int nErrno);

   int m_cause;
   LONG m_lOsError;
   CString m_strFileName;
};

class CArchiveException : public CException
{
public:
   enum
   {
      none,
      generic,
      readOnly,
      endOfFile,
      writeOnly,
      badIndex,
      badClass,
      badSchema,
   };

   explicit CArchiveException(int cause = none, LPCTSTR pszArchiveName = nullptr);

   CString GetMessageText() const override;

   int m_cause;
   CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR pszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR pszArchiveName = nullptr);
