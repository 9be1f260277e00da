#pragma once

#include <cstdint>

// The lattice of the offset grid: 0.1-degree columns (lonIndex) and rows
// (latIndex), the two absent corner points of the easternmost column, and the
// cut of the ascending key sequence into the ten grid blocks.
namespace gridlayout {

constexpr int kFirstLon = 2525;  // lonIndex of the western column, 72.5 E
constexpr int kLastLon = 3149;   // lonIndex of the eastern column, 134.9 E
constexpr int kFirstLat = 1080;  // latIndex of the southern row, 18.0 N
constexpr int kLastLat = 1436;   // latIndex of the northern row, 53.6 N
constexpr int kColumns = kLastLon - kFirstLon + 1;  // 625
constexpr int kRows = kLastLat - kFirstLat + 1;     // 357
constexpr int kPointCount = 223123;  // lattice rectangle minus two points
constexpr int kBlockCount = 10;

// True when (lonIndex, latIndex) is a point of the grid: inside the
// rectangle and not one of the two ends of the easternmost column.
bool IsGridPoint(int lonIndex, int latIndex);

// Place of a grid point in the ascending key sequence, 0 to 223,122.
// REQUIRES: IsGridPoint(lonIndex, latIndex).
int SequenceIndex(int lonIndex, int latIndex);

// Number (1 to 10) of the block that carries a grid point; 0 when the
// lattice point is not a grid point.
int BlockOf(int lonIndex, int latIndex);

// One block's share of the sequence: its first place and its point count.
struct BlockSpan {
    int first;  // place of the block's first point in the sequence
    int count;  // number of points in the block
};

// The span of block `block`. REQUIRES: 1 <= block <= 10.
BlockSpan SpanOf(int block);

// The lattice point at a place of the sequence. REQUIRES: 0 <= place < 223,123.
void PointAt(int place, int& lonIndex, int& latIndex);

// The CellKey of a lattice point: lonIndex shifted left by 16, OR latIndex.
constexpr std::int32_t KeyOf(int lonIndex, int latIndex) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(lonIndex) << 16) |
                                     static_cast<std::uint32_t>(latIndex));
}

}  // namespace gridlayout
