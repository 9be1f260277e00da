#pragma once

#include <string>
#include <utility>
#include <vector>

#include "GridValues.h"
#include "LoadedKandrel.h"

// The offset grid as the built library holds it after loading, read back
// point by point through the library's exported encode.
class LoadedGrid {
 public:
  // Loads the library (once per process) and reads every lattice point of
  // the grid rectangle and of the ring of points just outside it.
  static const LoadedGrid& Instance();

  LoadedGrid(const LoadedGrid&) = delete;
  LoadedGrid& operator=(const LoadedGrid&) = delete;

  // Empty when the library was loaded and read; otherwise why not.
  const std::string& Error() const { return error_; }

  // The offsets of the rectangle's points that converted.
  const GridValues& Values() const { return values_; }

  // Lattice points outside the rectangle that converted.
  const std::vector<std::pair<int, int>>& PresentOutside() const {
    return presentOutside_;
  }

  // Lattice points whose degrees do not round back to their own indices.
  const std::vector<std::pair<int, int>>& IndexMismatches() const {
    return indexMismatches_;
  }

  // Points whose converted position is not the input plus whole millionths.
  const std::vector<std::pair<int, int>>& FractionalOffsets() const {
    return fractionalOffsets_;
  }

 private:
  LoadedGrid();
  void ReadAll();

  LoadedKandrel library_;  // the loaded library
  std::string error_;      // why loading or reading failed
  GridValues values_;      // what encode gave for the rectangle
  std::vector<std::pair<int, int>> presentOutside_;     // see PresentOutside
  std::vector<std::pair<int, int>> indexMismatches_;    // see IndexMismatches
  std::vector<std::pair<int, int>> fractionalOffsets_;  // see FractionalOffsets
};
