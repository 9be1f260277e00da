/*
 * Checks the library's export table from both sides. Each expected export must be found by name,
 * and its ordinal must lead to the same address; then names and an ordinal that should not exist
 * must give null.
 */
#include "WindowsTests.h"

namespace {

struct ExportEntry {
  WORD ordinal;
  const char* name;
};

constexpr ExportEntry kExports[] = {
    {1, kEncodeName},
    {2, kDecodeName},
    {3, kJniDecodeName},
    {4, kJniEncodeName},
};

// Names a wrong export table might carry: the raw stdcall names without
// aliasing, the JNI entries without their underscore or undecorated.
constexpr const char* kAbsentNames[] = {
    "_encode@24",
    "encode@24",
    "_decode@24",
    "decode@24",
    "Java_com_vornik_base_GPSEncode_encode@28",
    "Java_com_vornik_base_GPSEncode_decode@28",
    "Java_com_vornik_base_GPSEncode_encode",
    "Java_com_vornik_base_GPSEncode_decode",
    "DllMain",
    "DllMain@12",
};

}  // namespace

void RunExportLookupTests(TestReport& report, const KandrelLibrary& library,
                          const std::string& load) {
  for (const ExportEntry& entry : kExports) {
    const FARPROC byName = library.ByName(entry.name);
    const FARPROC byOrdinal = library.ByOrdinal(entry.ordinal);
    report.Check(byName != nullptr,
                 load + ": export " + entry.name + " found by name");
    // Two null lookups would compare equal, so a missing export shows up in the name check above,
    // not here.
    report.Check(byOrdinal == byName, load + ": ordinal " +
                                          std::to_string(entry.ordinal) +
                                          " is " + entry.name);
  }
  // The loop would also accept two names bound to one address; these two checks rule that out.
  report.Check(library.ByName(kEncodeName) != library.ByName(kDecodeName),
               load + ": encode and decode differ");
  report.Check(library.ByName(kJniEncodeName) != library.ByName(kJniDecodeName),
               load + ": the JNI entries differ");
  // The expected ordinals run from 1 to 4, so 5 is the first one past the end.
  report.Check(library.ByOrdinal(5) == nullptr, load + ": no ordinal 5");
  for (const char* name : kAbsentNames) {
    report.Check(library.ByName(name) == nullptr, load + ": no export " + name);
  }
}
