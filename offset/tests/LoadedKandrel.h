#pragma once

#include <dlfcn.h>

#include <cstdint>

#include "GridGeometry.h"

// The shipped library loaded with dlopen, unloaded when this object ends.
class LoadedKandrel {
 public:
  using Conversion = bool (*)(double, double, double*, double*);

  LoadedKandrel() : handle_(dlopen(KANDREL_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ != nullptr) {
      encode = reinterpret_cast<Conversion>(dlsym(handle_, "encode"));
      decode = reinterpret_cast<Conversion>(dlsym(handle_, "decode"));
    }
  }
  ~LoadedKandrel() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  LoadedKandrel(const LoadedKandrel&) = delete;
  LoadedKandrel& operator=(const LoadedKandrel&) = delete;

  bool loaded() const { return encode != nullptr && decode != nullptr; }

  // The library's own definition of the symbol `name`, or null.
  void* Symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
  }

  // Counts the lattice points of the grid's rectangle and one point around
  // it that encode converts, that is the stored grid points.
  int CountGridPoints() const {
    int stored = 0;
    for (int lonIndex = kFirstLonIndex - 1; lonIndex <= kLastLonIndex + 1;
         ++lonIndex) {
      for (int latIndex = kFirstLatIndex - 1; latIndex <= kLastLatIndex + 1;
           ++latIndex) {
        double lon = 0, lat = 0;
        stored += encode(LatticeLongitude(lonIndex), LatticeLatitude(latIndex),
                         &lon, &lat)
                      ? 1
                      : 0;
      }
    }
    return stored;
  }

  Conversion encode = nullptr;
  Conversion decode = nullptr;

 private:
  void* handle_;
};
