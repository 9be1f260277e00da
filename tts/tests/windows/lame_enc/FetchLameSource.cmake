cmake_minimum_required(VERSION 3.25)
# Fetches Debian's source package of LAME 3.100 (upstream source with
# Debian's patches applied) into SOURCE_DIR, replacing what is there.
#   cmake -DAPT_GET=<apt-get> -DSOURCE_DIR=<dir> -P FetchLameSource.cmake
# Needs a deb-src entry of the machine's suite (scripts/install-packages)
# and dpkg-source.
set(work "${SOURCE_DIR}.fetch")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${APT_GET}" source --only-source lame
  WORKING_DIRECTORY "${work}"
  RESULT_VARIABLE rc
  TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "apt-get source lame failed (${rc}): is a deb-src entry "
                      "of this machine's suite configured?")
endif()
if(NOT EXISTS "${work}/lame-3.100/Dll/Makefile.mingw32")
  file(GLOB unpacked LIST_DIRECTORIES true "${work}/lame-*")
  message(FATAL_ERROR "apt-get source lame gave ${unpacked}, not lame-3.100")
endif()
file(REMOVE_RECURSE "${SOURCE_DIR}")
file(RENAME "${work}/lame-3.100" "${SOURCE_DIR}")
file(REMOVE_RECURSE "${work}")
