// The stand-in host's commands: each one registers itself under its name.
#pragma once

#include "ModuleHost.h"

typedef int (*PFN_HOSTCOMMAND)(CModuleHost& host, int argc, wchar_t** argv);

struct CHostCommand
{
   const wchar_t* pszName;
   const wchar_t* pszUsage;
   PFN_HOSTCOMMAND pfnRun;
   const CHostCommand* pNext;
};

// Prints "usage: " and a command's usage text, as registered, to standard error; answers kExitUsage.
int PrintUsageError(const wchar_t* pszUsage);

// A static object of this class in a command's file enters the command into the list.
class CHostCommandRegistration
{
public:
   CHostCommandRegistration(const wchar_t* pszName, const wchar_t* pszUsage, PFN_HOSTCOMMAND pfnRun);

   static const CHostCommand* Find(const wchar_t* pszName);
   static const CHostCommand* First();

private:
   CHostCommand m_command;
};
