// Framework exceptions: messages, error number mapping and the throw helpers.
#include "afxexcept.h"

#include "afxmsg.h"

#include <algorithm>
#include <cerrno>

namespace
{
// Turns the cause number of a file or archive exception into a message and throws such exceptions
// as heap objects. The cause is an index into one of two tables, whose entries must therefore stay
// in the order of the matching enum in the header. GetErrorMessage and ReportError both take their
// text from the virtual GetMessageText, so a derived class changes both by overriding that one
// method.
LPCTSTR const kFileMessages[] = {
   _T("No error occurred."),
   _T("An unexpected error occurred while accessing the file."),
   _T("The file could not be found."),
   _T("The path is invalid."),
   _T("Too many files are open."),
   _T("Access to the file was denied."),
   _T("The file handle is invalid."),
   _T("The current folder cannot be removed."),
   _T("The folder is full."),
   _T("The file pointer could not be moved."),
   _T("A hardware error occurred while accessing the file."),
   _T("Another program is using the file."),
   _T("A locked part of the file was accessed."),
   _T("The disk is full."),
   _T("The end of the file was reached unexpectedly."),
};

// Indexed by CArchiveException's causes: badIndex is 5 and picks the invalid format message.
LPCTSTR const kArchiveMessages[] = {
   _T("No error occurred."),
   _T("An unexpected error occurred while reading or writing the data."),
   _T("Data was written to an archive opened for loading."),
   _T("The data ends unexpectedly."),
   _T("Data was read from an archive opened for storing."),
   _T("The data has an invalid format."),
   _T("The data holds an object of an unexpected class."),
   _T("The data holds an unsupported version of an object."),
};

// N comes from the table passed in, so the range check follows the table's size. With the 15 file
// messages, a cause of 15 or -1 falls back to entry 1, the generic one.
template <size_t N>
CString MessageFor(LPCTSTR const (&messages)[N], int cause)
{
   if (cause < 0 || static_cast<size_t>(cause) >= N)
      cause = 1;
   return messages[cause];
}

CString WithFileName(const CString& strMessage, const CString& strFileName)
{
   if (strFileName.IsEmpty())
      return strMessage;
   return strFileName + _T(": ") + strMessage;
}
}  // namespace

void CException::Delete()
{
   // Works only for an exception made with new, and the catcher must not touch the pointer
   // afterwards.
   delete this;
}

BOOL CException::GetErrorMessage(LPTSTR pszError, UINT nMaxError, UINT* pnHelpContext) const
{
   if (pnHelpContext)
      *pnHelpContext = 0;
   if (!pszError || nMaxError == 0)
      return FALSE;
   const CString strMessage = GetMessageText();
   // The zero size was turned away above, since nMaxError - 1 would wrap round to a huge unsigned
   // value. With nMaxError 5 and a message of 20 characters, four are copied and the NUL lands at
   // index 4.
   const UINT nCopy = std::min(static_cast<UINT>(strMessage.GetLength()), nMaxError - 1);
   for (UINT i = 0; i < nCopy; ++i)
      pszError[i] = strMessage[static_cast<int>(i)];
   pszError[nCopy] = 0;
   return !strMessage.IsEmpty();
}

CString CException::GetMessageText() const
{
   // The empty text is the sign for "no message": GetErrorMessage then answers FALSE and
   // ReportError shows its stock sentence.
   return CString();
}

int CException::ReportError(UINT nType) const
{
   CString strMessage = GetMessageText();
   if (strMessage.IsEmpty())
      strMessage = _T("No error message is available.");
   return AfxMessageBox(strMessage, nType);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR pszFileName)
   : m_cause(cause), m_lOsError(lOsError), m_strFileName(pszFileName)
{
}

CString CFileException::GetMessageText() const
{
   return WithFileName(MessageFor(kFileMessages, m_cause), m_strFileName);
}

int CFileException::ErrnoToException(int nErrno)
{
   // Several error numbers share one cause, so the mapping cannot be reversed; m_lOsError is the
   // field for keeping the exact number. Numbers not listed become generic.
   switch (nErrno)
   {
   case 0:
      return none;
   case ENOENT:
      return fileNotFound;
   case ENOTDIR: case ENAMETOOLONG: case EINVAL:
      return badPath;
   case EMFILE: case ENFILE:
      return tooManyOpenFiles;
   case EACCES: case EPERM: case EISDIR: case EEXIST: case EROFS:
      return accessDenied;
   case EBADF:
      return invalidFile;
   case ESPIPE:
      return badSeek;
   case EIO:
      return hardIO;
   case ENOSPC:
      return diskFull;
   default:
      return generic;
   }
}

CArchiveException::CArchiveException(int cause, LPCTSTR pszArchiveName)
   : m_cause(cause), m_strFileName(pszArchiveName)
{
}

CString CArchiveException::GetMessageText() const
{
   return WithFileName(MessageFor(kArchiveMessages, m_cause), m_strFileName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR pszFileName)
{
   // A pointer is thrown, so handlers must catch CFileException* or a pointer to its base, not a
   // reference.
   throw new CFileException(cause, lOsError, pszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR pszArchiveName)
{
   throw new CArchiveException(cause, pszArchiveName);
}
