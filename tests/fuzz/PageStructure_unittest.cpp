// The page structure that the fuzzers compare: literals fold whatever they hold, and every
// way out of a literal is a fault or a different structure.
#include "PageStructure.h"

#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

namespace
{
// The tokens are returned by value because the CPageStructure here is a temporary that is gone
// once the return statement ends.
std::vector<CPageStructure::Token> Tokens(const CString& str, CPageStructure::Mode mode)
{
   return CPageStructure(str, mode).Tokens();
}

// Gives an empty string when there is no fault, so a test can compare with CString(). The text is
// copied while the local structure still exists.
CString Fault(const CString& str, CPageStructure::Mode mode)
{
   const CPageStructure structure(str, mode);
   const CPageStructure::Token* pFault = structure.FindFault();
   return pFault == nullptr ? CString() : CString(pFault->c_str());
}
}  // namespace

TEST(CPageStructure, LiteralsFoldWhateverTheyHold)
{
   struct Case
   {
      CPageStructure::Mode mode;
      LPCTSTR pszPlain;
      LPCTSTR pszHostile;
   };
   // The code around the literals is the same in both texts of a row. In the PHP row, 'it\'s ?>
   // \\' ends with an escaped backslash, so the quote after it does close the string, and \$x is
   // escaped, so nothing is interpolated.
   const Case cases[] = {
      {CPageStructure::markup, _T("<script>var a = 'x', b = \"y\";</script>"),
       _T("<script>var a = 'it\\'s </p>', b = \"\\\"?>\";</script>")},
      {CPageStructure::markup, _T("<script>\r\n<?php $a = 'x'; $b = \"y\"; ?>\r\n</script>"),
       _T("<script>\r\n<?php $a = 'it\\'s ?> \\\\'; $b = \"\\$x \\\" ?>\"; ?>\r\n</script>")},
      {CPageStructure::markup, _T("<canvas id=\"x\"></canvas>"), _T("<canvas id=\"a b > c\"></canvas>")},
      {CPageStructure::style, _T("#x\r\n{\r\n   font-family: 'x';\r\n}\r\n"),
       _T("#x\r\n{\r\n   font-family: '} body {';\r\n}\r\n")},
   };
   for (const Case& c : cases)
   {
      EXPECT_EQ(Tokens(c.pszPlain, c.mode), Tokens(c.pszHostile, c.mode)) << AfxUtf16ToUtf8(c.pszHostile);
      // Equal tokens alone would also pass if both texts broke in the same way, so the second text
      // must have no fault either.
      EXPECT_EQ(CString(), Fault(c.pszHostile, c.mode));
   }
}

TEST(CPageStructure, AWayOutOfALiteralChangesTheStructure)
{
   const LPCTSTR kPlain = _T("<script>var a = 'x';</script>");
   // The first text adds statements, the second another variable, and the third ends the script
   // element and opens a new one.
   for (LPCTSTR pszHostile : {_T("<script>var a = 'x'; alert(1); '';</script>"), _T("<script>var a = 'x', b = '';</script>"),
           _T("<script>var a = 'x'</script><script>';</script>")})
      EXPECT_NE(Tokens(kPlain, CPageStructure::markup), Tokens(pszHostile, CPageStructure::markup)) << AfxUtf16ToUtf8(pszHostile);

   // A PHP double-quoted string that interpolates is another structure than one that does not.
   EXPECT_NE(Tokens(_T("<?php $a = \"x y\"; ?>"), CPageStructure::markup),
             Tokens(_T("<?php $a = \"x $y\"; ?>"), CPageStructure::markup));
   EXPECT_NE(Tokens(_T("<?php $a = \"x y\"; ?>"), CPageStructure::markup),
             Tokens(_T("<?php $a = \"x {$y}\"; ?>"), CPageStructure::markup));
}

TEST(CPageStructure, BreaksInsideLiteralsAreFaults)
{
   struct Case
   {
      LPCTSTR pszText;
      LPCTSTR pszFault;
   };
   // The expected fault depends on what the open string meets first: 'x; before </script> gives a
   // script end in a string, while 'x at the end of the text gives an unclosed string. A ?> inside
   // a PHP quote does not end the block, so 'x; ?> runs on to the end of the text. Comments and
   // template literals are faults even when they are complete.
   const Case cases[] = {
      {_T("<script>var a = 'x</script>';</script>"), _T("fault: script end in a string")},
      {_T("<script>var a = 'x<!--';</script>"), _T("fault: script end in a string")},
      {_T("<script>var a = 'x\r\ny';</script>"), _T("fault: line break in a string")},
      {_T("<script>var a = 'x\u2028y';</script>"), _T("fault: line break in a string")},
      {_T("<script>var a = 'x<?php echo 1; ?>';</script>"), _T("fault: php opened in a string")},
      {_T("<script>var a = 'x;</script>"), _T("fault: script end in a string")},
      {_T("<script>var a = 'x"), _T("fault: unclosed string")},
      {_T("<script>var a = 1; // x\r\n</script>"), _T("fault: comment")},
      {_T("<script>var a = `x`;</script>"), _T("fault: template")},
      {_T("<script><?php $a = 'x; ?></script>"), _T("fault: unclosed string")},
      {_T("<script><?php $a = 1; # x\r\n?></script>"), _T("fault: comment")},
      {_T("<script><?php $a = 1;"), _T("fault: unclosed php")},
      {_T("<canvas id=\"x></canvas>"), _T("fault: unclosed attribute")},
   };
   for (const Case& c : cases)
      EXPECT_EQ(CString(c.pszFault), Fault(c.pszText, CPageStructure::markup)) << AfxUtf16ToUtf8(c.pszText);
}
