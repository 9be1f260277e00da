#pragma once

#include <string>

#include "GridValues.h"

// Writes the sources of the ten grid block classes: for block N the files
// OffsetBlockN.h and OffsetBlockN.cpp, whose Fill is one straight run of Add
// calls with constant arguments in ascending key order.
class BlockSourceWriter {
 public:
  // `values` must hold every grid point; it must outlive the writer.
  explicit BlockSourceWriter(const GridValues& values);

  BlockSourceWriter(const BlockSourceWriter&) = delete;
  BlockSourceWriter& operator=(const BlockSourceWriter&) = delete;

  // The text of the header of block `block` (1 to 10).
  std::string Header(int block) const;

  // The text of the source of block `block` (1 to 10).
  std::string Source(int block) const;

  // Writes the twenty files into the existing directory `dir`. Returns
  // false, with `error` naming the file, when a file cannot be written.
  bool WriteAll(const std::string& dir, std::string& error) const;

 private:
  const GridValues& values_;  // the grid data, not owned
};
