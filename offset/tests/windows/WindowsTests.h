#pragma once

#include <string>

#include "KandrelLibrary.h"
#include "TestReport.h"

// The groups of checks of the Windows test program. `load` names the load
// of the library in failure messages ("load 1", "load 2").

// Names and ordinals of the four exports, and names that must not resolve.
void RunExportLookupTests(TestReport& report, const KandrelLibrary& library,
                          const std::string& load);

// The shared table of expected conversions through the exported functions.
void RunConversionCaseTests(TestReport& report, const KandrelLibrary& library,
                            const std::string& load);

// Every lattice point of the grid's rectangle and of its border: the grid is
// complete, with only its two absent points missing. Also run from several
// threads at once.
void RunGridCompletenessTests(TestReport& report, const KandrelLibrary& library,
                              const std::string& load);

// The two JNI entry points against a JNIEnv test double.
void RunJniEntryTests(TestReport& report, const KandrelLibrary& library,
                      const std::string& load);

// The callee removes its arguments: 24 bytes for encode and decode, 28 for
// the JNI entries.
void RunStdcallTests(TestReport& report, const KandrelLibrary& library,
                     const std::string& load);

// DllMain reports success for every reason, whatever its arguments.
void RunDllMainTests(TestReport& report);
