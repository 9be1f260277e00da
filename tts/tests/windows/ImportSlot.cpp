/*
 * Walks the PE headers of a module already mapped in memory to find the pointer its code calls
 * through for one imported function, then overwrites that pointer. Offsets in the headers are
 * relative to the module's base, hence the additions to base. Only this module's calls through its
 * import table are redirected; other modules have tables of their own.
 */
#include "ImportSlot.h"

#include <cstring>

namespace {

// The address of `module`'s import address table slot of `dll`!`name`, or
// null.
void** FindImportSlot(HMODULE module, const char* dll, const char* name) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  const IMAGE_NT_HEADERS* nt =
      reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return nullptr;
  for (const IMAGE_IMPORT_DESCRIPTOR* import =
           reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base +
                                                      directory.VirtualAddress);
       import->Name != 0; ++import) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), dll) !=
        0) {
      continue;
    }
    // The loader overwrites the FirstThunk entries with function addresses, so names are read from
    // OriginalFirstThunk. Both arrays run in parallel: the name at index 3 belongs to the slot at
    // index 3.
    const IMAGE_THUNK_DATA* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
        base + (import->OriginalFirstThunk != 0 ? import->OriginalFirstThunk
                                                : import->FirstThunk));
    IMAGE_THUNK_DATA* slots =
        reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal holds a number here, not the offset of a name.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const IMAGE_IMPORT_BY_NAME* byName =
          reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base +
                                                  names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

}  // namespace

bool RedirectImport(HMODULE module, const char* dll, const char* name,
                    void* replacement) {
  void** slot = FindImportSlot(module, dll, name);
  if (slot == nullptr) return false;
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection)) {
    return false;
  }
  *slot = replacement;
  // The last argument must be a valid pointer or the call fails, so the variable is reused for it.
  VirtualProtect(slot, sizeof(*slot), protection, &protection);
  return true;
}
