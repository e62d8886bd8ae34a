// CObject and CRuntimeClass: the root class and the walk up the base classes.
#include "CObject.h"

// Answers run-time type questions by following static class records from derived to base;
// CObject's own record has a null base and so ends the chain.
const CRuntimeClass CObject::classCObject = { "CObject", static_cast<int>(sizeof(CObject)), nullptr, nullptr };

CObject* CRuntimeClass::CreateObject() const
{
   return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
   // Records are compared by address, and a class counts as derived from itself.
   for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBaseClass)
      if (pClass == pBaseClass)
         return true;
   return false;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
   return RUNTIME_CLASS(CObject);
}

bool CObject::IsKindOf(const CRuntimeClass* pClass) const
{
   return GetRuntimeClass()->IsDerivedFrom(pClass);
}
