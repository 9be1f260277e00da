#pragma once

#include <gtest/gtest.h>

#include "OffsetConverter.h"

// Tests that change the offset table reload the fixture grid afterwards, so
// every test starts from the table the library built at start-up.
class FixtureTableTest : public ::testing::Test {
 protected:
  void TearDown() override { g_offsetConverter.LoadAll(); }
};
