// The precompiled headers of a test program: those of every target, and the test frameworks.
#pragma once

#include "verko_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if __has_include(<QTest>)
#include <QTest>
#endif
