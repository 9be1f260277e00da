#pragma once

// Test stand-ins for the ten grid blocks, seen by the loader in place of the
// generated ones. Each records its construction, fill and destruction and
// fills from a small fixture, so tests can observe the loader's order and
// give the table a known content.
#include <string>
#include <vector>

#include "OffsetBlock.h"

// The events seen so far, e.g. "ctor 1", "fill 1", "dtor 1".
std::vector<std::string>& BlockEvents();

// Adds the fixture points of block `number` through `block.Add`.
void FillFixtureBlock(int number, OffsetBlock& block);

template <int N>
class RecordingBlock : public OffsetBlock {
 public:
  RecordingBlock() { BlockEvents().push_back("ctor " + std::to_string(N)); }
  ~RecordingBlock() override {
    BlockEvents().push_back("dtor " + std::to_string(N));
  }
  void Fill() {
    BlockEvents().push_back("fill " + std::to_string(N));
    FillFixtureBlock(N, *this);
  }
};

using OffsetBlock1 = RecordingBlock<1>;
using OffsetBlock2 = RecordingBlock<2>;
using OffsetBlock3 = RecordingBlock<3>;
using OffsetBlock4 = RecordingBlock<4>;
using OffsetBlock5 = RecordingBlock<5>;
using OffsetBlock6 = RecordingBlock<6>;
using OffsetBlock7 = RecordingBlock<7>;
using OffsetBlock8 = RecordingBlock<8>;
using OffsetBlock9 = RecordingBlock<9>;
using OffsetBlock10 = RecordingBlock<10>;
