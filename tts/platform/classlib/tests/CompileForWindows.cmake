# Compiles every class-library source for Windows with the compiler CXX and
# the project's WARNING_FLAGS as errors, and links them with a small program
# that calls each public function, so that the Windows libraries they need
# are known to be complete.
file(MAKE_DIRECTORY ${OUT_DIR})
set(sources AfxMessageBox.cpp CException.cpp CFile.cpp CString.cpp
            OsFileWin32.cpp ShowMessageBoxWin32.cpp)
set(objects "")
foreach(source IN LISTS sources)
  set(object ${OUT_DIR}/${source}.o)
  execute_process(
    COMMAND ${CXX} -std=c++17 ${WARNING_FLAGS} -Werror -I${SOURCE_DIR}/..
            -c ${SOURCE_DIR}/${source} -o ${object}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${source} does not compile for Windows")
  endif()
  list(APPEND objects ${object})
endforeach()
execute_process(
  COMMAND ${CXX} -std=c++17 ${WARNING_FLAGS} -Werror -I${SOURCE_DIR}/..
          ${SOURCE_DIR}/tests/WindowsLinkCheck.cpp ${objects}
          -o ${OUT_DIR}/link_check.exe -loleaut32 -luser32
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the class library does not link for Windows")
endif()
