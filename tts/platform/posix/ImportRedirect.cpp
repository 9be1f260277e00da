#include "ImportRedirect.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace quelmara_platform {
namespace {

#if defined(__LP64__)
#define QM_ELF_R_SYM(info) ELF64_R_SYM(info)
#else
#define QM_ELF_R_SYM(info) ELF32_R_SYM(info)
#endif

// What the dynamic section of a loaded object says about its relocations.
struct DynamicInfo {
  const ElfW(Sym) * symbols = nullptr;
  const char* names = nullptr;
  const void* pltRelocations = nullptr;  // DT_JMPREL
  size_t pltBytes = 0;                   // DT_PLTRELSZ
  bool pltIsRela = false;                // DT_PLTREL == DT_RELA
  const ElfW(Rela) * rela = nullptr;     // DT_RELA
  size_t relaBytes = 0;
  const ElfW(Rel) * rel = nullptr;  // DT_REL
  size_t relBytes = 0;
};

// Entries of the dynamic section hold addresses that the loader has already
// relocated on glibc, except where they are offsets (as on some targets):
// an entry below the load address is taken as an offset from it.
template <class T>
const T* AddressOf(const link_map* map, ElfW(Addr) value) {
  return reinterpret_cast<const T*>(value < map->l_addr ? map->l_addr + value
                                                        : value);
}

DynamicInfo ReadDynamic(const link_map* map) {
  DynamicInfo info;
  for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
    switch (d->d_tag) {
      case DT_SYMTAB:
        info.symbols = AddressOf<ElfW(Sym)>(map, d->d_un.d_ptr);
        break;
      case DT_STRTAB:
        info.names = AddressOf<char>(map, d->d_un.d_ptr);
        break;
      case DT_JMPREL:
        info.pltRelocations = AddressOf<char>(map, d->d_un.d_ptr);
        break;
      case DT_PLTRELSZ:
        info.pltBytes = d->d_un.d_val;
        break;
      case DT_PLTREL:
        info.pltIsRela = d->d_un.d_val == DT_RELA;
        break;
      case DT_RELA:
        info.rela = AddressOf<ElfW(Rela)>(map, d->d_un.d_ptr);
        break;
      case DT_RELASZ:
        info.relaBytes = d->d_un.d_val;
        break;
      case DT_REL:
        info.rel = AddressOf<ElfW(Rel)>(map, d->d_un.d_ptr);
        break;
      case DT_RELSZ:
        info.relBytes = d->d_un.d_val;
        break;
      default:
        break;
    }
  }
  return info;
}

// The address range that the loader made read-only after relocating the
// object at `loadAddress` (PT_GNU_RELRO), empty when there is none.
struct Range {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};

Range ReadOnlyAfterRelocation(ElfW(Addr) loadAddress) {
  struct Search {
    ElfW(Addr) loadAddress;
    Range found;
  } search{loadAddress, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* object, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (object->dlpi_addr != s->loadAddress) return 0;
        for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = object->dlpi_phdr[i];
          if (ph.p_type == PT_GNU_RELRO) {
            s->found.begin = object->dlpi_addr + ph.p_vaddr;
            s->found.end = s->found.begin + ph.p_memsz;
          }
        }
        return 1;
      },
      &search);
  return search.found;
}

// Writes `value` into the pointer at `slot`. A slot in the read-only range
// (immediate binding) is made writable for that moment only.
bool WriteSlot(void** slot, void* value, const Range& readOnly) {
  const auto at = reinterpret_cast<std::uintptr_t>(slot);
  if (at < readOnly.begin || at >= readOnly.end) {
    __atomic_store_n(slot, value, __ATOMIC_SEQ_CST);
    return true;
  }
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return false;
  void* page =
      reinterpret_cast<void*>(at & ~static_cast<std::uintptr_t>(pageSize - 1));
  const size_t size = static_cast<size_t>(pageSize);
  if (mprotect(page, size, PROT_READ | PROT_WRITE) != 0) return false;
  __atomic_store_n(slot, value, __ATOMIC_SEQ_CST);
  mprotect(page, size, PROT_READ);
  return true;
}

// Scans `count` relocations of type R for one against `symbolName` and
// redirects every slot found. Answers the first previous value, or null.
template <class R>
void* RedirectIn(const link_map* map, const DynamicInfo& info,
                 const Range& readOnly, const R* relocs, size_t count,
                 const char* symbolName, void* replacement) {
  void* previous = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const ElfW(Sym)& symbol = info.symbols[QM_ELF_R_SYM(relocs[i].r_info)];
    if (symbol.st_name == 0 ||
        std::strcmp(info.names + symbol.st_name, symbolName) != 0)
      continue;
    // Only slots that hold a function address: the symbol is undefined
    // here, imported from elsewhere.
    if (symbol.st_shndx != SHN_UNDEF) continue;
    void** slot = reinterpret_cast<void**>(map->l_addr + relocs[i].r_offset);
    void* old = *slot;
    if (old == replacement) continue;
    if (!WriteSlot(slot, replacement, readOnly)) continue;
    if (previous == nullptr) previous = old;
  }
  return previous;
}

}  // namespace

void* RedirectImport(const void* anyAddressInLibrary, const char* symbolName,
                     void* replacement) {
  Dl_info where;
  link_map* map = nullptr;
  if (dladdr1(anyAddressInLibrary, &where, reinterpret_cast<void**>(&map),
              RTLD_DL_LINKMAP) == 0 ||
      map == nullptr)
    return nullptr;
  const DynamicInfo info = ReadDynamic(map);
  if (info.symbols == nullptr || info.names == nullptr) return nullptr;

  const Range readOnly = ReadOnlyAfterRelocation(map->l_addr);
  void* previous = nullptr;
  auto note = [&previous](void* old) {
    if (previous == nullptr) previous = old;
  };
  if (info.pltRelocations != nullptr && info.pltBytes > 0) {
    if (info.pltIsRela) {
      note(RedirectIn(map, info, readOnly,
                      static_cast<const ElfW(Rela)*>(info.pltRelocations),
                      info.pltBytes / sizeof(ElfW(Rela)), symbolName,
                      replacement));
    } else {
      note(RedirectIn(map, info, readOnly,
                      static_cast<const ElfW(Rel)*>(info.pltRelocations),
                      info.pltBytes / sizeof(ElfW(Rel)), symbolName,
                      replacement));
    }
  }
  // A library built without lazy-binding stubs calls through the slots of
  // its ordinary relocations instead.
  if (info.rela != nullptr)
    note(RedirectIn(map, info, readOnly, info.rela,
                    info.relaBytes / sizeof(ElfW(Rela)), symbolName,
                    replacement));
  if (info.rel != nullptr)
    note(RedirectIn(map, info, readOnly, info.rel,
                    info.relBytes / sizeof(ElfW(Rel)), symbolName,
                    replacement));
  return previous;
}

}  // namespace quelmara_platform
