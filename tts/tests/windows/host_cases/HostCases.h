// The cases a copy of the test program runs as a host of Quelmara.dll, in
// the folder the driver placed it in (QuelmaraHostCasesTest.cpp). Each
// returns through `report`; none waits unbounded.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_HOSTCASES_H_
#define QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_HOSTCASES_H_

#include <string>

#include "TestReport.h"

// Runs host case `name` with Quelmara.dll from `dllFolder`. False when there
// is no such case.
bool RunHostCase(TestReport& report, const std::wstring& name,
                 const std::wstring& dllFolder);

// The other process of the held-file case: opens `file` without sharing,
// signals event `ready`, waits at most 60 s for event `release`, and
// answers 0 when the file's content was the same at the end as at the
// start.
int HoldFile(const std::wstring& file, const std::wstring& ready,
             const std::wstring& release);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_HOSTCASES_H_
