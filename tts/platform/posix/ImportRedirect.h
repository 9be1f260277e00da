// Points one imported function of one loaded shared library at another
// function, for that library's own calls only: the entry of its global
// offset table that the dynamic loader filled in for the name is rewritten.
// Nothing else in the process sees the change.
#ifndef QUELMARA_PLATFORM_POSIX_IMPORTREDIRECT_H_
#define QUELMARA_PLATFORM_POSIX_IMPORTREDIRECT_H_

namespace quelmara_platform {

// Makes the library that contains `anyAddressInLibrary` (the address of one
// of its functions, say) call `replacement` wherever it calls the imported
// function `symbolName`. Answers the function it called before, or null
// when the library imports no such name (then nothing changed).
// REQUIRES: `replacement` has the imported function's signature; calls are
// not made concurrently with library calls that use that import.
void* RedirectImport(const void* anyAddressInLibrary, const char* symbolName,
                     void* replacement);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_IMPORTREDIRECT_H_
