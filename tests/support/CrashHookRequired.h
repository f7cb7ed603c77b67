#pragma once
// The kill tests need the crash hook, which only a build configured with
// -DZURURIVA_TEST_HOOKS=ON has (scripts/build turns it on; a plain cmake build leaves it out, as
// the player's game must). Without it a kill test skips and says why:
//
//     TEST_F(Ledger, CollectingAllIsWhole) {
//         SKIP_WITHOUT_CRASH_HOOK();
//         ...

#include "data/CrashHook.h"

#include <gtest/gtest.h>

#define SKIP_WITHOUT_CRASH_HOOK()                                                                       \
    if (!CrashHook::kCompiledIn)                                                                        \
    GTEST_SKIP() << "kill test: this build has no crash hook (configure with -DZURURIVA_TEST_HOOKS=ON, " \
                    "as scripts/build does)"
