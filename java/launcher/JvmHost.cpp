// jvmhost: a host executable for Java programs that use the native libraries
// of this build. It starts a JVM in its own process through the JNI
// invocation API and runs the main method of one class, so that the
// process's executable, and the directory a library finds beside it, is this
// program rather than the JDK's java launcher.
//
//   jvmhost [JVM-OPTION]... CLASS [ARGUMENT]...
//
// Every leading argument that starts with '-' is handed to the JVM as it
// stands (-Djava.class.path=..., -Djava.library.path=..., -Xcheck:jni, ...).
// The exit status is that of System.exit when the program calls it, 1 when
// main ends with an exception or the JVM cannot start, 2 for a missing
// class name, and 0 otherwise.
#include <jni.h>
#include <pthread.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kStatusFailure = 1;
constexpr int kStatusUsage = 2;
// The stack of the thread that runs the JVM's main thread.
constexpr size_t kStackBytes = 8u << 20;

struct Launch {
  std::vector<std::string> options;    // JVM options
  std::string mainClass;               // binary name, e.g. a.b.Main
  std::vector<std::string> arguments;  // the arguments of main
  int status = kStatusFailure;         // the outcome
};

// A String[] of `arguments` (modified UTF-8 taken as the platform's UTF-8),
// or null with an exception pending.
jobjectArray NewStringArray(JNIEnv* env,
                            const std::vector<std::string>& arguments) {
  jclass stringClass = env->FindClass("java/lang/String");
  if (stringClass == nullptr) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(arguments.size()),
                                           stringClass, nullptr);
  for (size_t i = 0; array != nullptr && i < arguments.size(); ++i) {
    jstring argument = env->NewStringUTF(arguments[i].c_str());
    if (argument == nullptr) return nullptr;
    env->SetObjectArrayElement(array, static_cast<jsize>(i), argument);
    env->DeleteLocalRef(argument);
  }
  return array;
}

// Calls the static main(String[]) of `launch.mainClass`; 0 when it
// returned normally, kStatusFailure when anything threw.
int RunMain(JNIEnv* env, const Launch& launch) {
  std::string path = launch.mainClass;
  for (char& c : path) {
    if (c == '.') c = '/';
  }
  jclass mainClass = env->FindClass(path.c_str());
  jmethodID main =
      mainClass == nullptr
          ? nullptr
          : env->GetStaticMethodID(mainClass, "main", "([Ljava/lang/String;)V");
  jobjectArray arguments =
      main == nullptr ? nullptr : NewStringArray(env, launch.arguments);
  if (arguments != nullptr) {
    env->CallStaticVoidMethod(mainClass, main, arguments);
  }
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    return kStatusFailure;
  }
  return 0;
}

// Starts the JVM, runs main and destroys the JVM, which waits for the
// program's other non-daemon threads.
void* RunJvm(void* data) {
  Launch& launch = *static_cast<Launch*>(data);
  std::vector<JavaVMOption> options(launch.options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    options[i].optionString = const_cast<char*>(launch.options[i].c_str());
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs init = {};
  init.version = JNI_VERSION_1_8;
  init.nOptions = static_cast<jint>(options.size());
  init.options = options.data();
  init.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
    std::fprintf(stderr, "jvmhost: the JVM did not start\n");
    launch.status = kStatusFailure;
    return nullptr;
  }
  launch.status = RunMain(env, launch);
  vm->DestroyJavaVM();
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Launch launch;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) launch.options.push_back(argv[i]);
  if (i >= argc) {
    std::fprintf(stderr,
                 "usage: jvmhost [JVM-OPTION]... CLASS [ARGUMENT]...\n");
    return kStatusUsage;
  }
  launch.mainClass = argv[i++];
  for (; i < argc; ++i) launch.arguments.push_back(argv[i]);

  // The JVM runs on a thread of its own with a stack of known size, as the
  // java launcher does, not on the process's first thread.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackBytes);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, RunJvm, &launch) != 0) {
    RunJvm(&launch);
  } else {
    pthread_join(thread, nullptr);
  }
  pthread_attr_destroy(&attributes);
  return launch.status;
}
