// Another module's encode and decode, preloaded ahead of the library by the
// preload test: they answer every position with kStubResult, so a call that
// reaches them instead of the library's own conversion shows.
#include "ConversionStub.h"

extern "C" {

__attribute__((visibility("default"))) bool encode(double, double,
                                                   double* outLon,
                                                   double* outLat) {
  *outLon = kStubResult;
  *outLat = kStubResult;
  return true;
}

__attribute__((visibility("default"))) bool decode(double, double,
                                                   double* outLon,
                                                   double* outLat) {
  *outLon = kStubResult;
  *outLat = kStubResult;
  return true;
}
}
