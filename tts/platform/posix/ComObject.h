// Reference counting shared by the stand-in COM objects.
#ifndef QUELMARA_PLATFORM_POSIX_COMOBJECT_H_
#define QUELMARA_PLATFORM_POSIX_COMOBJECT_H_

#include "../ComObjectBase.h"
#include "ComBase.h"
#include "TestHooks.h"

namespace quelmara_platform {

// Tells the tests' count of live stand-in objects of each one.
struct StandInLifetime {
  static void Created() { NoteComObjectCreated(); }
  static void Destroyed() { NoteComObjectDestroyed(); }
};

// The base of every stand-in COM object with interface `Interface`.
template <class Interface>
using ComObject = CComObjectBase<Interface, StandInLifetime>;

// Creates a stand-in T and answers its interface `riid` in *ppv; the caller
// holds the only reference.
template <class T>
HRESULT CreateComObject(REFIID riid, void** ppv) {
  return CreateComObjectOf<T>(riid, ppv);
}

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_COMOBJECT_H_
