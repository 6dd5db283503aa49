// The headers that nearly every test needs, compiled once.

#include "standard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
