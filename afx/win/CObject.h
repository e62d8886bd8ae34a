// CObject and CRuntimeClass: run-time class information and dynamic creation of framework objects.
#pragma once

class CObject;

struct CRuntimeClass
{
   const char* m_lpszClassName;
   int m_nObjectSize;
   // nullptr for a class that cannot be created dynamically.
   CObject* (*m_pfnCreateObject)();
   const CRuntimeClass* m_pBaseClass;

   // A new object of the class, or nullptr when the class cannot be created dynamically.
   CObject* CreateObject() const;
   bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject
{
public:
   virtual ~CObject() = default;

   virtual const CRuntimeClass* GetRuntimeClass() const;
   bool IsKindOf(const CRuntimeClass* pClass) const;

   static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

#define DECLARE_DYNAMIC(theClass)                      \
public:                                                \
   static const CRuntimeClass class##theClass;         \
   const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass) \
   DECLARE_DYNAMIC(theClass)        \
   static CObject* CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, pfnNew)                                     \
   const CRuntimeClass theClass::class##theClass = { #theClass, static_cast<int>(sizeof(theClass)), \
                                                     pfnNew, RUNTIME_CLASS(baseClass) };            \
   const CRuntimeClass* theClass::GetRuntimeClass() const { return RUNTIME_CLASS(theClass); }

#define IMPLEMENT_DYNAMIC(theClass, baseClass) AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, nullptr)

#define IMPLEMENT_DYNCREATE(theClass, baseClass)             \
   CObject* theClass::CreateObject() { return new theClass; } \
   AFX_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, &theClass::CreateObject)
