#include "GridLayout.h"

namespace gridlayout {

namespace {

// Points per block in load order; they add up to kPointCount.
constexpr int kBlockCounts[kBlockCount] = {21000, 21000, 21000, 21000, 21000,
                                           21000, 21000, 21000, 20000, 35123};

}  // namespace

bool IsGridPoint(int lonIndex, int latIndex) {
    if (lonIndex < kFirstLon || lonIndex > kLastLon || latIndex < kFirstLat || latIndex > kLastLat) {
        return false;
    }
    return !(lonIndex == kLastLon && (latIndex == kFirstLat || latIndex == kLastLat));
}

int SequenceIndex(int lonIndex, int latIndex) {
    const int column = lonIndex - kFirstLon;
    const int row = latIndex - kFirstLat;
    if (lonIndex == kLastLon) {
        return column * kRows + row - 1;  // the column starts one row late
    }
    return column * kRows + row;
}

BlockSpan SpanOf(int block) {
    int first = 0;
    for (int b = 1; b < block; ++b) {
        first += kBlockCounts[b - 1];
    }
    return BlockSpan{first, kBlockCounts[block - 1]};
}

int BlockOf(int lonIndex, int latIndex) {
    if (!IsGridPoint(lonIndex, latIndex)) {
        return 0;
    }
    int place = SequenceIndex(lonIndex, latIndex);
    for (int b = 0; b < kBlockCount; ++b) {
        if (place < kBlockCounts[b]) {
            return b + 1;
        }
        place -= kBlockCounts[b];
    }
    return 0;
}

void PointAt(int place, int& lonIndex, int& latIndex) {
    const int fullColumns = kColumns - 1;
    if (place < fullColumns * kRows) {
        lonIndex = kFirstLon + place / kRows;
        latIndex = kFirstLat + place % kRows;
    } else {
        lonIndex = kLastLon;
        latIndex = kFirstLat + 1 + (place - fullColumns * kRows);
    }
}

}  // namespace gridlayout
