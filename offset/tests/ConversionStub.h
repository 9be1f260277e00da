#pragma once

// What the preloaded stub's encode and decode write for every position.
inline constexpr double kStubResult = 999.0;
