// The part of IStream that the test server's streams do not offer: every
// method but Write answers E_NOTIMPL. The voice only ever writes.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERSTREAM_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERSTREAM_H_

#include <windows.h>
#include <sapi.h>

#include "ServerObject.h"

// `Interface` is ISpStreamFormat or an interface derived from it.
template <class Interface>
class CServerStream : public CServerObject<Interface> {
 public:
  HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD,
                                 ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                   ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER,
                                       DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER,
                                         DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERSTREAM_H_
