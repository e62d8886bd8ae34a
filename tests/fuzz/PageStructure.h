// The structure of generated page text for the fuzzers: its markup, script, PHP and style
// tokens with every literal's content folded away, and the faults a literal can cause.
#pragma once

#include "afx/core/CString.h"

#include <algorithm>
#include <vector>

// A token is its own text, except:
//    "V"      a string literal, number or null, whatever it holds;
//    "V$n"    a PHP double-quoted string that interpolates n variables;
//    "A"      a markup attribute value, "T" a run of markup text;
//    "fault: ..." a fault: a literal that does not end where it should, or text that would
//             end the script element, open PHP, or start a comment or template.
// Two page texts built from the same chart with different texts in its settings must
// give the same tokens.
class CPageStructure
{
public:
   typedef CString::Storage Token;
   enum Mode
   {
      markup,
      script,
      style,
   };

   // The whole scan runs here, over a copy of the text, so the tokens are complete and fixed once
   // the object exists. The mode sets only the starting state: Markup enters Code by itself at a
   // script tag.
   CPageStructure(const CString& strText, Mode mode) : m_str(strText.Str())
   {
      if (mode == markup)
         Markup();
      else
         Code(mode == style);
   }

   const std::vector<Token>& Tokens() const { return m_arrTokens; }

   // Page text cannot imitate this prefix, because tokens taken from the page are words, tag names
   // or single characters and none of them holds a colon followed by a space.
   static bool IsFault(const Token& token) { return token.compare(0, 7, Ascii("fault: ")) == 0; }

   // The first fault, or null.
   const Token* FindFault() const
   {
      const auto it = std::find_if(m_arrTokens.begin(), m_arrTokens.end(), IsFault);
      // The pointer leads into the token list, so it must not outlive this object.
      return it == m_arrTokens.end() ? nullptr : &*it;
   }

   // Tokens match whole: counting V leaves out V$1.
   int Count(const char* pszToken) const
   {
      const Token token = Ascii(pszToken);
      return static_cast<int>(std::count(m_arrTokens.begin(), m_arrTokens.end(), token));
   }

   static Token Ascii(const char* psz)
   {
      Token token;
      for (; *psz; ++psz)
         token += static_cast<TCHAR>(*psz);
      return token;
   }

private:
   static bool IsLetter(TCHAR ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; }
   static bool IsDigit(TCHAR ch) { return ch >= '0' && ch <= '9'; }
   // The $ belongs to a word, so a PHP variable such as $row is one token.
   static bool IsWord(TCHAR ch) { return IsLetter(ch) || IsDigit(ch) || ch == '$'; }
   static bool IsSpace(TCHAR ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f'; }
   // U+2028 and U+2029 are line ends to JavaScript as well.
   static bool IsLineBreak(TCHAR ch) { return ch == '\r' || ch == '\n' || ch == 0x2028 || ch == 0x2029; }
   static TCHAR Lower(TCHAR ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<TCHAR>(ch - 'A' + 'a') : ch; }

   // Only the page text is lowered, so psz must be given in lower case; </SCRIPT then matches
   // </script. The position does not move.
   bool At(const char* psz) const
   {
      size_t i = m_nPos;
      for (; *psz; ++psz, ++i)
      {
         if (i >= m_str.size() || Lower(m_str[i]) != *psz)
            return false;
      }
      return true;
   }
   // The position can step past the end, for instance when a backslash is the last character of a
   // string, hence >= and not ==.
   bool AtEnd() const { return m_nPos >= m_str.size(); }
   // Past the end this gives 0, so callers can look ahead without a bounds check.
   TCHAR Next(size_t n = 1) const { return m_nPos + n < m_str.size() ? m_str[m_nPos + n] : 0; }
   bool AtPhpOpen() const { return At("<?php") || At("<?="); }

   void Push(const char* psz) { m_arrTokens.push_back(Ascii(psz)); }

   Token Word()
   {
      const size_t nStart = m_nPos;
      while (!AtEnd() && IsWord(m_str[m_nPos]))
         ++m_nPos;
      return m_str.substr(nStart, m_nPos - nStart);
   }

   void Markup()
   {
      while (!AtEnd())
      {
         if (AtPhpOpen())
            Php();
         else if (m_str[m_nPos] == '<' && (IsLetter(Next()) || (Next() == '/' && IsLetter(Next(2)))))
            Tag();
         else
         {
            // A run of text adds one T however long it is, so its length does not affect the
            // tokens. A < that no letter or closing tag follows counts as text too.
            if (m_arrTokens.empty() || m_arrTokens.back() != Ascii("T"))
               Push("T");
            ++m_nPos;
         }
      }
   }

   void Tag()
   {
      Token name(1, '<');
      if (Next() == '/')
         name += '/', ++m_nPos;
      ++m_nPos;
      // The prefix is < or </, and the name proper starts after it. That lets <SCRIPT be
      // recognised as script while </script> does not start a script scan.
      const size_t nName = name.size();
      for (TCHAR ch : Word())
         name += Lower(ch);
      const bool bScript = name.substr(nName) == Ascii("script") && name[1] != '/';
      m_arrTokens.push_back(name);
      for (;;)
      {
         while (!AtEnd() && IsSpace(m_str[m_nPos]))
            ++m_nPos;
         if (AtEnd())
            return Push("fault: unclosed tag");
         const TCHAR ch = m_str[m_nPos];
         if (ch == '>')
            break;
         if (ch == '"' || ch == '\'')
         {
            // Only the same quote ends the value; a > or the other quote inside belongs to it.
            const size_t nClose = m_str.find(ch, m_nPos + 1);
            if (nClose == Token::npos)
               return Push("fault: unclosed attribute");
            Push("A");
            m_nPos = nClose + 1;
         }
         else if (IsWord(ch) || ch == '-')
         {
            Token attribute;
            while (!AtEnd() && (IsWord(m_str[m_nPos]) || m_str[m_nPos] == '-'))
               attribute += Lower(m_str[m_nPos++]);
            m_arrTokens.push_back(attribute);
         }
         else
            m_arrTokens.push_back(Token(1, m_str[m_nPos++]));
      }
      Push(">");
      ++m_nPos;
      // Code returns in front of </script, and Markup then reads that as an ordinary closing tag.
      if (bScript)
         Code(false);
   }

   // Script, or a style rule: both fold the same literals and fault on the same breaks.
   void Code(bool bStyle)
   {
      while (!AtEnd())
      {
         const TCHAR ch = m_str[m_nPos];
         if (!bStyle && At("</script"))
            return;
         // Strings are consumed whole in their own branch, so the // of a web address inside a
         // literal never reaches the comment test.
         if (AtPhpOpen())
            Php();
         else if (At("<!--") || At("</script"))
            Push("fault: script end"), m_nPos += 4;
         else if (IsSpace(ch))
            ++m_nPos;
         else if (ch == '\'' || ch == '"')
            ScriptString(ch);
         else if (ch == '`')
            Push("fault: template"), ++m_nPos;
         else if (ch == '/' && (Next() == '/' || Next() == '*'))
            Push("fault: comment"), m_nPos += 2;
         else if (IsDigit(ch) || (ch == '.' && IsDigit(Next())))
            Number();
         else if (IsWord(ch))
         {
            const Token word = Word();
            // A null folds to the same token as a number or string, so a missing value does not
            // change the structure.
            m_arrTokens.push_back(word == Ascii("null") ? Ascii("V") : word);
         }
         else
            m_arrTokens.push_back(Token(1, ch)), ++m_nPos;
      }
   }

   void Number()
   {
      // Letters and dots are taken along, so 1.5 and 14px are one V each. A minus sign remains a
      // separate token.
      while (!AtEnd() && (IsWord(m_str[m_nPos]) || m_str[m_nPos] == '.'))
         ++m_nPos;
      Push("V");
   }

   // Inside a script string the markup still ends the element and PHP still opens.
   void ScriptString(TCHAR chQuote)
   {
      for (++m_nPos; !AtEnd(); ++m_nPos)
      {
         const TCHAR ch = m_str[m_nPos];
         if (ch == chQuote)
         {
            ++m_nPos;
            return Push("V");
         }
         // A backslash before the line break does not help: a continued line counts as a fault
         // too.
         if (IsLineBreak(ch) || (ch == '\\' && IsLineBreak(Next())))
            return Push("fault: line break in a string");
         // The escaped form <\/script does not match and passes. After a fault the position stays
         // put, and Code resumes from there.
         if (At("</script") || At("<!--"))
            return Push("fault: script end in a string");
         if (AtPhpOpen())
            return Push("fault: php opened in a string");
         // Together with the loop's own step this passes the escaped character, so \' does not end
         // the string.
         if (ch == '\\')
            ++m_nPos;
      }
      Push("fault: unclosed string");
   }

   void Php()
   {
      Push("<?php");
      // Both openings give the same token but differ in length, 3 and 5 characters.
      m_nPos += At("<?=") ? 3 : 5;
      while (!AtEnd())
      {
         const TCHAR ch = m_str[m_nPos];
         if (At("?>"))
         {
            m_nPos += 2;
            return Push("?>");
         }
         if (IsSpace(ch))
            ++m_nPos;
         else if (ch == '\'')
            PhpSingleQuoted();
         else if (ch == '"')
            PhpDoubleQuoted();
         else if (ch == '#' || (ch == '/' && (Next() == '/' || Next() == '*')))
            Push("fault: comment"), m_nPos += 2;
         else if (At("<<<"))
            Push("fault: heredoc"), m_nPos += 3;
         else if (IsDigit(ch))
            Number();
         else if (IsWord(ch))
            m_arrTokens.push_back(Word());
         else
            m_arrTokens.push_back(Token(1, ch)), ++m_nPos;
      }
      Push("fault: unclosed php");
   }

   void PhpSingleQuoted()
   {
      for (++m_nPos; !AtEnd(); ++m_nPos)
      {
         const TCHAR ch = m_str[m_nPos];
         if (ch == '\'')
         {
            ++m_nPos;
            return Push("V");
         }
         if (ch == '\\' && (Next() == '\\' || Next() == '\''))
            ++m_nPos;
      }
      Push("fault: unclosed string");
   }

   void PhpDoubleQuoted()
   {
      int nInterpolations = 0;
      for (++m_nPos; !AtEnd(); ++m_nPos)
      {
         const TCHAR ch = m_str[m_nPos];
         if (ch == '"')
         {
            ++m_nPos;
            Token token = Ascii("V");
            if (nInterpolations > 0)
               token += Ascii("$") + IntText(nInterpolations);
            m_arrTokens.push_back(token);
            return;
         }
         // For {$ this moves onto the $, so the test below counts it once and the loop then passes
         // it. "{$row} $x" gives V$2.
         if (ch == '\\' || (ch == '{' && Next() == '$'))
            ++m_nPos;
         // Testing ch first keeps \$x from counting as a variable.
         if (ch != '\\' && m_str[m_nPos] == '$' && (IsLetter(Next()) || Next() == '{'))
            ++nInterpolations;
      }
      Push("fault: unclosed string");
   }

   // Zero would give empty text; the caller asks only for counts above 0.
   static Token IntText(int n)
   {
      Token text;
      for (; n > 0; n /= 10)
         text.insert(text.begin(), static_cast<TCHAR>('0' + n % 10));
      return text;
   }

   const Token m_str;
   size_t m_nPos = 0;
   std::vector<Token> m_arrTokens;
};
