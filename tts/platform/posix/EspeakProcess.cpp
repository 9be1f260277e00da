#include "EspeakProcess.h"

#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include "ImportRedirect.h"

namespace quelmara_platform {
namespace {

// Stands in for the audio library's device constructor while espeak-ng
// initialises: no device object, so no sound server is ever contacted.
// Synchronous retrieval never uses the device.
void* NoAudioDevice(const char* /*device*/, const char* /*application*/,
                    const char* /*description*/) {
  return nullptr;
}

// Keeps espeak-ng's library loaded until the process ends (the handle is
// never closed; the flag outlives it).
void PinEspeakLibrary() {
  Dl_info info;
  if (dladdr(reinterpret_cast<const void*>(&espeak_Initialize), &info) == 0 ||
      info.dli_fname == nullptr)
    return;
  dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Starts espeak-ng for synchronous retrieval; 0 when it cannot start.
int InitializeEspeak() {
  // The audio library that espeak-ng links probes for a sound server when
  // espeak-ng sets up its output, whatever the output mode; espeak-ng gets
  // no device instead, for the time of this call only.
  void* device = RedirectImport(
      reinterpret_cast<const void*>(&espeak_Initialize),
      "create_audio_device_object", reinterpret_cast<void*>(&NoAudioDevice));
  // DONT_EXIT: a missing data directory must fail, not end the process.
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                     espeakINITIALIZE_DONT_EXIT);
  if (device != nullptr)
    RedirectImport(reinterpret_cast<const void*>(&espeak_Initialize),
                   "create_audio_device_object", device);
  return rate > 0 ? rate : 0;
}

}  // namespace

int StartEspeakOnce() {
  PinEspeakLibrary();
  // espeak-ng knows its sample rate from its first start on: another copy
  // of this library started it already. Starting it again would start its
  // thread a second time over the first one's state.
  const int running = espeak_ng_GetSampleRate();
  return running > 0 ? running : InitializeEspeak();
}

}  // namespace quelmara_platform
