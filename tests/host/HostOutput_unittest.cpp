// WriteUtf8: the bytes written a block at a time, with and without the identifier replaced,
// are those of the whole text replaced first and converted by the system in one go.
#include "host/output/HostOutput.h"

#include "afx/core/CMemFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
typedef std::u16string Text;

// The host's former way, as the independent answer: replace in a copy, convert it whole.
std::string Expected(const Text& strOriginal, const Text* pId)
{
   const Text kPlaceholder = u"$ID$";
   Text text;
   size_t nFrom = 0;
   for (size_t n = 0; pId != nullptr && (n = strOriginal.find(kPlaceholder, nFrom)) != Text::npos;)
   {
      text.append(strOriginal, nFrom, n - nFrom).append(*pId);
      nFrom = n + kPlaceholder.size();
   }
   text.append(strOriginal, nFrom, Text::npos);
   const auto* pch = reinterpret_cast<LPCWSTR>(text.data());
   const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, pch, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
   std::string strBytes(static_cast<size_t>(nBytes), '\0');
   ::WideCharToMultiByte(CP_UTF8, 0, pch, static_cast<int>(text.size()), &strBytes[0], nBytes, nullptr, nullptr);
   return strBytes;
}

// Every place the writer tells of lies in the text, after the one before, and the last is
// the text's end: a reader that follows them, as render's count of the script's arrays,
// reads the whole text once.
std::string Written(const Text& text, const Text* pId)
{
   CMemFile file;
   const CString strText(reinterpret_cast<LPCTSTR>(text.data()), static_cast<int>(text.size()));
   const CString strId = pId != nullptr ? CString(reinterpret_cast<LPCTSTR>(pId->data()), static_cast<int>(pId->size())) : CString();
   const LPCTSTR pBegin = strText;
   const LPCTSTR pEnd = pBegin + strText.GetLength();
   LPCTSTR pLastTold = pBegin;
   WriteUtf8(file, strText, pId != nullptr ? &strId : nullptr, [&](LPCTSTR pWritten) {
      EXPECT_TRUE(pWritten > pLastTold && pWritten <= pEnd);
      pLastTold = pWritten;
   });
   EXPECT_TRUE(pLastTold == pEnd);
   std::string strBytes(static_cast<size_t>(file.GetLength()), '\0');
   file.SeekToBegin();
   file.Read(&strBytes[0], static_cast<UINT>(strBytes.size()));
   return strBytes;
}

// Long enough to cross the writer's blocks several times, with the placeholder and wide
// characters at every offset from a block's end.
Text Long(const Text& strInsert)
{
   Text text;
   for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
      text += Text(static_cast<size_t>(i % 23), u'a') + strInsert;
   return text;
}

Text Repeat(const Text& strPart, size_t nTimes)
{
   Text text;
   for (size_t i = 0; i < nTimes; ++i)
      text += strPart;
   return text;
}
}  // namespace

TEST(WriteUtf8, BytesAreThoseOfTheWholeTextReplacedAndConverted)
{
   const Text kPair = u"\U0001F600";
   const struct
   {
      const char* pszName;
      Text text;
   } kCases[] = {
      {"empty", u""},
      {"ASCII", u"var labels = ['a', 'b'];\r\n"},
      {"placeholders", u"$ID$ x $ID$$ID$ $ID $$ID$ $I$ID$D$ $ID"},
      {"placeholder at the end", u"new Chart('$ID$"},
      {"wide characters", u"Tr\u00E8s satisfait \u20AC\u2028 \u4E2D\u6587" + kPair + u"!"},
      {"lone surrogates", Text(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00) + u"c" + char16_t(0xD83D)},
      {"long ASCII", Long(u"$ID$")},
      {"long wide", Long(u"\u00E9" + kPair + u"$ID$\u20AC")},
      {"long runs of wide characters", Long(Text(40000, u'\u00E9') + kPair)},
      {"runs of pairs longer than a block", Long(u"\u00E9" + Repeat(kPair, 150000))},
   };
   const Text kIds[] = {u"Chart1", u"", u"$ID$", u"\u00E9" + kPair};
   for (const auto& c : kCases)
   {
      EXPECT_EQ(Expected(c.text, nullptr), Written(c.text, nullptr)) << c.pszName << ", no identifier";
      for (const Text& strId : kIds)
         EXPECT_EQ(Expected(c.text, &strId), Written(c.text, &strId)) << c.pszName << ", identifier of "
                                                                       << strId.size() << " units";
   }
}
