// Apartments, object creation, reference counts, the smart pointer and the
// stream-format helper.
#include <gtest/gtest.h>

#include <thread>

#include "SpeechPlatform.h"
#include "testing/PlatformTestApi.h"

namespace {

// Runs `body` on a thread of its own, whose COM state starts empty.
template <class Body>
void OnFreshThread(Body body) {
  // The join makes the call synchronous, so a test goes on only after the body has ended. A failed
  // ASSERT inside the body returns from the body alone, and the statements after OnFreshThread
  // still run.
  std::thread thread(body);
  thread.join();
}

TEST(ComRuntimeTest, ApartmentStatePerThread) {
  OnFreshThread([] {
    // Starts as a non-null dummy that is never dereferenced, so the null check below proves that
    // the failing call itself cleared the out pointer.
    ISpVoice* voice = reinterpret_cast<ISpVoice*>(1);
    EXPECT_EQ(CO_E_NOTINITIALIZED,
              CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                               reinterpret_cast<void**>(&voice)));
    EXPECT_EQ(nullptr, voice);
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr));
    EXPECT_EQ(RPC_E_CHANGED_MODE,
              CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    // Two calls for the two successful initializations: S_FALSE counts as a success and needs its
    // own CoUninitialize, while the refused RPC_E_CHANGED_MODE call does not.
    CoUninitialize();
    CoUninitialize();
    // Left the apartment: creation fails again.
    EXPECT_EQ(CO_E_NOTINITIALIZED,
              CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                               reinterpret_cast<void**>(&voice)));
  });
  // The opposite order on a new thread: CoInitialize asks for a single-threaded apartment, which a
  // multithreaded thread refuses. Only the first call succeeded, so one CoUninitialize balances
  // it.
  OnFreshThread([] {
    EXPECT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    EXPECT_EQ(RPC_E_CHANGED_MODE, CoInitialize(nullptr));
    CoUninitialize();
  });
}

TEST(ComRuntimeTest, CreationRulesAndReferenceCounts) {
  OnFreshThread([] {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    const long before = platform_test::LiveComObjects();
    {
      // The inner block ends the life of all smart pointers before CoUninitialize runs.
      CComPtr<ISpVoice> voice;
      ASSERT_EQ(S_OK,
                voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
      EXPECT_EQ(before + 1, platform_test::LiveComObjects());

      // Class contexts, aggregation and unknown classes or interfaces.
      CComPtr<ISpStream> stream;
      EXPECT_EQ(REGDB_E_CLASSNOTREG,
                stream.CoCreateInstance(CLSID_SpStream, nullptr,
                                        CLSCTX_LOCAL_SERVER));
      EXPECT_EQ(CLASS_E_NOAGGREGATION,
                stream.CoCreateInstance(CLSID_SpStream, voice));
      EXPECT_EQ(REGDB_E_CLASSNOTREG, stream.CoCreateInstance(IID_ISpVoice));
      // Here the class exists but its object is no ISpStream. The count below shows that no object
      // is left over from this or the other refusals.
      EXPECT_EQ(E_NOINTERFACE,
                stream.CoCreateInstance(CLSID_SpObjectTokenCategory));
      EXPECT_FALSE(stream);
      EXPECT_EQ(before + 1, platform_test::LiveComObjects());

      // Copies share the object; it lives until the last reference goes.
      CComPtr<ISpVoice> copy = voice;
      voice.Release();
      EXPECT_EQ(nullptr, voice.p);
      EXPECT_EQ(before + 1, platform_test::LiveComObjects());
      CComPtr<IUnknown> unknown;
      // QueryInterface adds a reference of its own, so after `copy` lets go the object lives
      // through `unknown` alone.
      EXPECT_EQ(S_OK, copy->QueryInterface(IID_IUnknown,
                                           reinterpret_cast<void**>(&unknown)));
      copy = nullptr;
      EXPECT_EQ(before + 1, platform_test::LiveComObjects());
      unknown.Release();
      EXPECT_EQ(before, platform_test::LiveComObjects());
    }
    EXPECT_EQ(before, platform_test::LiveComObjects());
    CoUninitialize();
  });
}

TEST(ComRuntimeTest, StreamFormatOfEightKilohertzMono) {
  const long blocks = platform_test::LiveTaskMemBlocks();
  {
    CSpStreamFormat format;
    ASSERT_EQ(S_OK, format.AssignFormat(SPSF_8kHz16BitMono));
    EXPECT_TRUE(IsEqualGUID(SPDFID_WaveFormatEx, format.FormatId()));
    const WAVEFORMATEX* record = format.WaveFormatExPtr();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(WAVE_FORMAT_PCM, record->wFormatTag);
    EXPECT_EQ(1, record->nChannels);
    EXPECT_EQ(8000u, record->nSamplesPerSec);
    // 8000 samples a second times 2 bytes a block (1 channel of 16 bits) gives 16000.
    EXPECT_EQ(16000u, record->nAvgBytesPerSec);
    EXPECT_EQ(2, record->nBlockAlign);
    EXPECT_EQ(16, record->wBitsPerSample);
    EXPECT_EQ(0, record->cbSize);
    EXPECT_EQ(blocks + 1, platform_test::LiveTaskMemBlocks());

    // A refused format also drops the one assigned before, so no stale record can be read.
    EXPECT_EQ(E_INVALIDARG, format.AssignFormat(SPSF_Text));
    EXPECT_TRUE(IsEqualGUID(GUID_NULL, format.FormatId()));
    EXPECT_EQ(nullptr, format.WaveFormatExPtr());
  }
  EXPECT_EQ(blocks, platform_test::LiveTaskMemBlocks());
}

}  // namespace
