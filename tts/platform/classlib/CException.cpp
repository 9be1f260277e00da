/*
 * Implements exceptions that live on the heap and end through Delete.
 */
#include "classlib/CException.h"

CException::CException() = default;

CException::~CException() = default;

void CException::Delete() { delete this; }

CFileException::CFileException(LONG lOsError) : m_lOsError(lOsError) {}

CFileException::~CFileException() = default;
