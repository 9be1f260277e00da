#include "OffsetBlocks.h"
#include "OffsetConverter.h"
#include "OffsetTable.h"

void OffsetConverter::LoadAll() {
  // Local objects: constructed 1 to 10 in declaration order, destroyed in
  // reverse, also when a Fill throws.
  OffsetBlock1 block1;
  OffsetBlock2 block2;
  OffsetBlock3 block3;
  OffsetBlock4 block4;
  OffsetBlock5 block5;
  OffsetBlock6 block6;
  OffsetBlock7 block7;
  OffsetBlock8 block8;
  OffsetBlock9 block9;
  OffsetBlock10 block10;

  ClearOffsetTable();

  // The keys of the ten fills rise strictly from block 1 to block 10.
  block1.Fill();
  block2.Fill();
  block3.Fill();
  block4.Fill();
  block5.Fill();
  block6.Fill();
  block7.Fill();
  block8.Fill();
  block9.Fill();
  block10.Fill();
}
