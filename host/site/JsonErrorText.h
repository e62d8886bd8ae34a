// A damaged project file described in an author's words: where, what was expected, what was
// found, and the text around it, rather than the JSON library's own message.
#pragma once

#include <cstddef>
#include <string>

// strText: the whole file; nByte: the library's position of the last byte it read (from 1);
// strMessage: the library's message, whose parts say what it expected and found.
// Answers "line L, column C: expected ..., found ...; the text there: \"...\"".
std::string DescribeJsonError(const std::string& strText, std::size_t nByte, const std::string& strMessage);
// "line L, column C: " + strWhat + "; the text there: \"...\"" for the byte at nAt (from 0).
std::string DescribeJsonPlace(const std::string& strText, std::size_t nAt, const std::string& strWhat);
