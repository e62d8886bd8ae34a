// The stand-in host's commands: each one registers itself under its name.
#pragma once

#include "ModuleHost.h"

typedef int (*PFN_HOSTCOMMAND)(CModuleHost& host, int argc, wchar_t** argv);
// PrintLine for help asked for, PrintError for a usage error.
typedef void (*PFN_PRINTTEXT)(const CString& str);
// Prints a command's forms one a line, for a command whose usage line only sums them up.
typedef void (*PFN_PRINTFORMS)(PFN_PRINTTEXT pfnPrint);

struct CHostCommand
{
   const wchar_t* pszName;
   const wchar_t* pszUsage;
   // What the command does and writes, for an author who asks: lines parted by '\n'.
   const wchar_t* pszAbout;
   PFN_HOSTCOMMAND pfnRun;
   PFN_PRINTFORMS pfnPrintForms;  // null when the usage line is the whole story
   const CHostCommand* pNext;
};

// Prints "usage: " and a command's usage text, as registered, to standard error; answers kExitUsage.
int PrintUsageError(const wchar_t* pszUsage);
// Prints the command's usage, its forms one a line where it has them, and what it does.
void PrintCommandHelp(const CHostCommand& command, PFN_PRINTTEXT pfnPrint);

// A static object of this class in a command's file enters the command into the list.
class CHostCommandRegistration
{
public:
   CHostCommandRegistration(const wchar_t* pszName, const wchar_t* pszUsage, const wchar_t* pszAbout,
      PFN_HOSTCOMMAND pfnRun, PFN_PRINTFORMS pfnPrintForms = nullptr);

   static const CHostCommand* Find(const wchar_t* pszName);
   static const CHostCommand* First();

private:
   CHostCommand m_command;
};
