# The mingw-w64 i686 cross tools, found once for the native tree: the C++
# compiler for the Windows build and for the compile-only checks of the
# sources against the real Windows headers, objdump for the checks of the
# DLLs, gcc and dlltool for the build of Lame_enc.DLL. Each is false where
# it is not installed; whoever uses one checks for it.
include(${CMAKE_CURRENT_LIST_DIR}/MingwPrefix.cmake)
find_program(KQ_MINGW_CXX ${KQ_MINGW_PREFIX}-g++)
find_program(KQ_MINGW_GCC ${KQ_MINGW_PREFIX}-gcc)
find_program(KQ_MINGW_OBJDUMP ${KQ_MINGW_PREFIX}-objdump)
find_program(KQ_MINGW_DLLTOOL ${KQ_MINGW_PREFIX}-dlltool)
