# Benchmark of Quelmara's speech engine: the MP3 step against real time and
# the engine's own share of a request. Built with everything else, run by
# hand (build/bench/quelmara_bench). Included from bench/CMakeLists.txt.
find_package(benchmark REQUIRED)
# Requests through the JNI entry are made with the entry tests' JNIEnv
# double.
add_executable(quelmara_bench
  ${CMAKE_CURRENT_LIST_DIR}/QuelmaraBench.cpp
  ${PROJECT_SOURCE_DIR}/tts/tests/entry/FakeQuelmaraJniEnv.cpp)
target_include_directories(quelmara_bench PRIVATE
  ${PROJECT_SOURCE_DIR}/tts/tests
  ${PROJECT_SOURCE_DIR}/tts/tests/entry)
target_link_libraries(quelmara_bench PRIVATE
  quelmara_jni quelmara_engine quelmara_platform_testing benchmark::benchmark
  project_warnings)
# "Lame_enc.DLL" is found through the program's run path: the adapter's
# build directory.
set_target_properties(quelmara_bench PROPERTIES
  BUILD_RPATH $<TARGET_FILE_DIR:lame_enc>)
add_dependencies(quelmara_bench lame_enc)
