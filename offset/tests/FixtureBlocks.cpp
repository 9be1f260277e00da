/*
 * Fills each numbered block with its rows of kFixturePoints, so a number without rows, such as 3,
 * adds nothing, and holds the shared event log.
 */
#include "FixturePoints.h"
#include "OffsetBlocks.h"

std::vector<std::string>& BlockEvents() {
  static std::vector<std::string> events;
  return events;
}

void FillFixtureBlock(int number, OffsetBlock& block) {
  for (const FixturePoint& point : kFixturePoints) {
    if (point.block == number) {
      block.Add(PackCellKey(point.lonIndex, point.latIndex), point.dx,
                point.dy);
    }
  }
}
