#include "GridValues.h"

#include "GridLayout.h"

using namespace gridlayout;

GridValues::GridValues()
    : dx_(kColumns * kRows, 0), dy_(kColumns * kRows, 0), present_(kColumns * kRows, 0) {}

int GridValues::Slot(int lonIndex, int latIndex) {
    return (lonIndex - kFirstLon) * kRows + (latIndex - kFirstLat);
}

bool GridValues::Has(int lonIndex, int latIndex) const {
    if (lonIndex < kFirstLon || lonIndex > kLastLon || latIndex < kFirstLat || latIndex > kLastLat) {
        return false;
    }
    return present_[Slot(lonIndex, latIndex)] != 0;
}

void GridValues::Set(int lonIndex, int latIndex, std::int32_t dx, std::int32_t dy) {
    const int slot = Slot(lonIndex, latIndex);
    dx_[slot] = dx;
    dy_[slot] = dy;
    count_ += present_[slot] == 0 ? 1 : 0;
    present_[slot] = 1;
}
