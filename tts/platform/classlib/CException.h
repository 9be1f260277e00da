// The exceptions of the class library.
//
// They are thrown as pointers to objects made with new, and the handler frees
// what it caught through Delete:
//   try { file.Read(buffer, n); }
//   catch (CFileException* e) { e->Delete(); /* the step fails */ }
#ifndef QUELMARA_PLATFORM_CLASSLIB_CEXCEPTION_H_
#define QUELMARA_PLATFORM_CLASSLIB_CEXCEPTION_H_

#include "classlib/ClassLibPlatform.h"

// The base of every class-library exception.
class CException {
 public:
  // Destroyed only through Delete.
  virtual ~CException();
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;

  // Frees this exception. REQUIRES: it was made with new (as every exception
  // the class library throws is) and is not used afterwards.
  void Delete();

 protected:
  CException();
};

// An error that the operating system reported for a file operation.
class CFileException : public CException {
 public:
  // The error `lOsError`: errno on POSIX, GetLastError() on Windows.
  explicit CFileException(LONG lOsError);
  // Destroyed only through Delete.
  ~CFileException() override;

  LONG m_lOsError;  // the operating system's error code
};

#endif  // QUELMARA_PLATFORM_CLASSLIB_CEXCEPTION_H_
