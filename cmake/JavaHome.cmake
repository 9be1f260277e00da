# Finds the JDK that `javac` on the PATH belongs to when JAVA_HOME is not set,
# so that the JNI headers, libjvm and the Java tools all come from one JDK.
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(KQ_JAVAC javac REQUIRED)
  file(REAL_PATH "${KQ_JAVAC}" KQ_JAVAC_REAL)
  get_filename_component(KQ_JDK_BIN "${KQ_JAVAC_REAL}" DIRECTORY)
  get_filename_component(KQ_JDK_HOME "${KQ_JDK_BIN}" DIRECTORY)
  set(ENV{JAVA_HOME} "${KQ_JDK_HOME}")
endif()
