// The stand-in host's commands and sub-commands, one table made from commands.json.
#pragma once

#include "host/module/ModuleHost.h"

#include "afx/core/CString.h"

class COpenSite;

typedef int (*PFN_HOSTCOMMAND)(CModuleHost& host, int argc, wchar_t** argv);
// A change to an open site project; strHere is the folder the command runs in, from which
// the file names it is given are named.
typedef int (*PFN_SITEACTION)(COpenSite& site, const CString& strHere, int argc, wchar_t** argv);
// PrintLine for help asked for, PrintError for a usage error.
typedef void (*PFN_PRINTTEXT)(const CString& str);

// Where a command runs: in this program under Wine, or in the Linux-side launcher's scripts.
enum EHostSide
{
   kSideWine,
   kSideLinux,
};

struct CHostCommand
{
   const wchar_t* pszName;
   // The command's form, or for a command with sub-commands the line that sums them up.
   const wchar_t* pszUsage;
   // What the command does and writes, for an author who asks: lines parted by '\n'.
   const wchar_t* pszAbout;
   EHostSide nSide;
   // The fewest and most arguments after the name; -1: no limit.
   int nMinArgs;
   int nMaxArgs;
   PFN_HOSTCOMMAND pfnRun;  // null for a command with sub-commands or an action
   // The change a site sub-command makes, which site apply runs too; the command runs it on
   // the project it opens and saves.
   PFN_SITEACTION pfnApply;
   const CHostCommand* pSubCommands;
   int nSubCommands;
};

// The commands in the order the usage lists them.
const CHostCommand* GetHostCommands(int& nCount);
// The command or sub-command of that name in the list, or null.
const CHostCommand* FindHostCommand(const CHostCommand* pCommands, int nCount, const wchar_t* pszName);
// The usage of a command, or of one of its sub-commands.
const wchar_t* GetCommandUsage(const wchar_t* pszCommand, const wchar_t* pszSubCommand = nullptr);
// Pictures and charts on a page are whole pixels from 1 to this on each side, in every command.
int GetMaxPictureSide();

// Prints "usage: " and the usage text to standard error; answers kExitUsage.
int PrintUsageError(const wchar_t* pszUsage);
// The same after the reason the arguments are refused: what was wrong and what is allowed.
int PrintUsageError(const CString& strReason, const wchar_t* pszUsage);
// Prints the command's usage, its sub-commands' forms where it has them, and what it does.
void PrintCommandHelp(const CHostCommand& command, PFN_PRINTTEXT pfnPrint);
// 0 when the command takes argc arguments; else the reason and usage printed and kExitUsage.
int CheckArgumentCount(const CHostCommand& command, const CString& strName, int argc);
// Runs the command, or the sub-command argv[0] names, after checking the count of arguments.
int RunHostCommand(const CHostCommand& command, CModuleHost& host, int argc, wchar_t** argv);
