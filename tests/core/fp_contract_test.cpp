// Code that includes the core's headers and repeats its arithmetic (the fuzzers, the tests)
// gets the same results bit for bit, also where the compiler may fuse a product and a sum.

#include <gtest/gtest.h>

#include <random>

#include "fee_schedule.h"
#include "fp_contract_fused.h"

bool CanRunFused() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx");
#else
    return true;
#endif
}

TEST(FpContract, ScheduleRecomputedOutsideTheCoreMatchesBitForBit) {
    if (!CanRunFused()) GTEST_SKIP() << "this machine has no fused multiply-add";
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> bases(0.01, 2e9);
    int differ = 0;
    for (int i = 0; i < 20000; ++i) {
        const double base = i < 10000 ? bases(random) : std::round(bases(random));
        for (FeeLevel level : {FeeLevel::Upper, FeeLevel::Middle, FeeLevel::Lower}) {
            if (ScheduleFee(level, base) != ScheduleFeeRecomputed(level, base)) ++differ;
        }
    }
    EXPECT_EQ(differ, 0);
}
