// Names in a site project that every file system can write (see SiteNames.h).
#include "host/site/SiteNames.h"

#include "host/site/CssIdentifier.h"

namespace
{
const TCHAR* const kDeviceNames[] = {_T("CON"), _T("PRN"), _T("AUX"), _T("NUL")};
// COM0 to COM9 and LPT0 to LPT9, and with the superscript digits, which Windows takes too.
const TCHAR* const kNumberedDevices[] = {_T("COM"), _T("LPT")};
const TCHAR kDeviceDigits[] = _T("0123456789\u00B9\u00B2\u00B3");

// Compares with ASCII ranges, so accented letters and dots are refused whatever the system's
// locale.
bool IsPageNameCharacter(TCHAR ch)
{
   return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
}

bool IsLetter(TCHAR ch)
{
   return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool IsLetterOrDigit(TCHAR ch)
{
   return IsLetter(ch) || (ch >= '0' && ch <= '9');
}

// The first subtag is the language, of letters; the others (script, region, variants) may
// hold digits too. Each has one to eight characters.
bool IsLanguageTag(const CString& strTag)
{
   int nSubtag = 0;
   int nLength = 0;
   // Runs one step past the last character so that the end of the text closes the last subtag as a
   // hyphen does. For zh-Hant it checks a length of 2 at the hyphen and 4 at the end.
   for (int i = 0; i <= strTag.GetLength(); ++i)
   {
      const bool bEnd = i == strTag.GetLength() || strTag[i] == '-';
      if (bEnd)
      {
         // The language needs at least two letters, later subtags one character. This also refuses
         // an empty tag, a trailing hyphen as in en- and a doubled one as in en--US, which all
         // leave a subtag that is too short.
         if (nLength < (nSubtag == 0 ? 2 : 1) || nLength > 8)
            return false;
         ++nSubtag;
         nLength = 0;
      }
      else if (nSubtag == 0 ? IsLetter(strTag[i]) : IsLetterOrDigit(strTag[i]))
         ++nLength;
      else
         return false;
   }
   return true;
}

// A name of exactly the maximum length passes. The message quotes only the first 20 characters, so
// that an overlong name does not swamp it.
bool CheckLength(const CString& strName, LPCTSTR pszWhat, CString& strError)
{
   if (strName.GetLength() <= kMaxSiteNameLength)
      return true;
   strError.Format(_T("the %s %s... has %d characters: use at most %d"), pszWhat,
      static_cast<LPCTSTR>(strName.Left(20)), strName.GetLength(), kMaxSiteNameLength);
   return false;
}

// Windows reserves these names whatever extension follows, so nul.txt is refused just like NUL,
// while console passes because the whole base must match.
bool IsDeviceFileName(const CString& strName)
{
   // The name up to its first dot counts, without the spaces Windows drops after it.
   const int nDot = strName.Find('.');
   CString strBase = nDot < 0 ? strName : strName.Left(nDot);
   strBase.TrimRight(' ');
   for (LPCTSTR pszDevice : kDeviceNames)
   {
      if (strBase.CompareNoCase(pszDevice) == 0)
         return true;
   }
   for (LPCTSTR pszDevice : kNumberedDevices)
   {
      // The length test comes first so that the fourth character exists when it is read. COM1
      // matches; COM and COM10 do not.
      if (strBase.GetLength() == 4 && strBase.Left(3).CompareNoCase(pszDevice) == 0
         && CString(kDeviceDigits).Find(strBase[3]) >= 0)
         return true;
   }
   return false;
}
}  // namespace

// pszWhat is the noun for the message, put after "the". strError is written only on failure, as in
// the other checks here.
bool CheckDeviceFileName(const CString& strName, LPCTSTR pszWhat, CString& strError)
{
   if (!IsDeviceFileName(strName))
      return true;
   strError = CString(_T("the ")) + pszWhat + _T(" ") + strName
      + _T(" is a device name on Windows (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9), which no file can have: ")
        _T("choose another name");
   return false;
}

bool CheckPageName(const CString& strName, CString& strError)
{
   // An empty name fails here, before the loop. The checks that follow stop at the first failure,
   // so strError describes one problem only.
   bool bPlain = !strName.IsEmpty();
   for (int i = 0; bPlain && i < strName.GetLength(); ++i)
      bPlain = IsPageNameCharacter(strName[i]);
   if (!bPlain)
   {
      strError = _T("the page name ") + strName + _T(" is not a plain file name: use letters, digits, _ and -");
      return false;
   }
   return CheckLength(strName, _T("page name"), strError) && CheckDeviceFileName(strName, _T("page name"), strError);
}

bool CheckChartId(const CString& strId, CString& strError)
{
   if (!IsCssIdentifier(strId))
   {
      strError = _T("the chart identifier ") + strId + _T(" is not a CSS name: use ") + kCssIdentifierRule;
      return false;
   }
   // The identifier names the chart's record file too.
   return CheckLength(strId, _T("chart identifier"), strError)
      && CheckDeviceFileName(strId, _T("chart identifier"), strError);
}

bool CheckLanguageTag(const CString& strTag, CString& strError)
{
   if (IsLanguageTag(strTag))
      return true;
   strError = _T("the language ") + strTag + _T(" is not a language tag: use one such as en, de, fr-CA or zh-Hant");
   return false;
}

// Accepts a path with either kind of separator, but tests a copy with forward slashes so that each
// rule is written once. A leading slash or a colon makes it not relative. Slashes added at both
// ends let one search find .. as a whole level: a/../b is refused, a..b/c passes.
bool CheckRecordPath(const CString& strRecord, CString& strError)
{
   CString strPath = strRecord;
   strPath.Replace('\\', '/');
   const bool bRelative = !strPath.IsEmpty() && strPath[0] != '/' && strPath.Find(':') < 0;
   if (!bRelative || (_T("/") + strPath + _T("/")).Find(_T("/../")) >= 0)
   {
      strError = _T("the record ") + strRecord
         + _T(" is not inside the project folder: name it from the project folder, without ..");
      return false;
   }
   if (!CheckLength(strRecord, _T("record"), strError))
      return false;
   // Every level is checked on its own, because a folder cannot have a device name either:
   // charts/nul.rec fails at its second part. The loop includes the position after the last
   // separator, and an empty part there passes.
   for (int nStart = 0; nStart <= strPath.GetLength();)
   {
      int nEnd = strPath.Find('/', nStart);
      if (nEnd < 0)
         nEnd = strPath.GetLength();
      if (!CheckDeviceFileName(strPath.Mid(nStart, nEnd - nStart), _T("record file or folder"), strError))
         return false;
      nStart = nEnd + 1;
   }
   return true;
}
