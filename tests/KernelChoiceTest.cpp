// The kernel table and the choice SHULAN_KERNEL makes in it, on a made-up
// table where the widest kernel is missing from the processor, and on the
// real one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kernels/Kernel.h"

namespace {

using kernels::TKernel;

const TKernel kWide = {"wide", [] { return false; }, nullptr, nullptr};
const TKernel kMiddle = {"middle", [] { return true; }, nullptr, nullptr};
const TKernel kNarrow = {"narrow", [] { return true; }, nullptr, nullptr};
const TKernel* const kTable[] = {&kWide, &kMiddle, &kNarrow};

struct TChoiceCase {
    const char* Name;
    const char* Forced;     // SHULAN_KERNEL, null when unset
    const TKernel* Kernel;  // the one chosen, or null
    const char* Problem;    // the line when none is
};

std::ostream& operator<<(std::ostream& out, const TChoiceCase& c) {
    return out << c.Name;
}

const TChoiceCase kChoices[] = {
    {"UnsetTakesTheWidestThereIs", nullptr, &kMiddle, ""},
    {"EmptyIsUnset", "", &kMiddle, ""},
    {"ANameTheProcessorHas", "narrow", &kNarrow, ""},
    {"TheWidestNamedOutright", "middle", &kMiddle, ""},
    {"ANameTheProcessorLacks", "wide", nullptr,
     "SHULAN_KERNEL=wide: this processor lacks it; it can use middle, narrow"},
    {"NoSuchName", "sse9", nullptr,
     "SHULAN_KERNEL=sse9: no such kernel; this processor can use middle, narrow"},
    {"NamesAreCaseSensitive", "Middle", nullptr,
     "SHULAN_KERNEL=Middle: no such kernel; this processor can use middle, narrow"},
    {"NoBlanksAround", "middle ", nullptr,
     "SHULAN_KERNEL=middle : no such kernel; this processor can use middle, narrow"},
};

class KernelChoice : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(KernelChoice, ChoosesOrSaysWhyNot) {
    const TChoiceCase& c = GetParam();
    const kernels::TKernelChoice choice = kernels::ChooseKernel(c.Forced, kTable);
    EXPECT_EQ(choice.Kernel, c.Kernel);
    EXPECT_EQ(choice.Problem, c.Problem);
}

INSTANTIATE_TEST_SUITE_P(Table, KernelChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.Name); });

// The real table: distinct names, each found by its name, every row complete,
// and the portable kernel last, which every processor has.
TEST(KernelTable, EveryRowIsCompleteAndThePortableOneIsLast) {
    std::set<std::string> names;
    for (const TKernel* kernel : kernels::KnownKernels()) {
        EXPECT_TRUE(names.insert(kernel->Name).second) << kernel->Name;
        EXPECT_EQ(kernels::KernelNamed(kernel->Name), kernel);
        EXPECT_NE(kernel->Available, nullptr);
        EXPECT_NE(kernel->ConvertBatch, nullptr);
        EXPECT_NE(kernel->AddAll, nullptr);
    }
    const TKernel* last = kernels::KnownKernels().back();
    EXPECT_STREQ(last->Name, "portable");
    EXPECT_TRUE(last->Available());
    EXPECT_EQ(kernels::KernelNamed("no-such-kernel"), nullptr);
}

// UseKernel makes a kernel active for what is made afterwards, and says which
// one it replaced.
TEST(KernelTable, UseKernelSwitchesAndHandsBack) {
    const TKernel& before = kernels::ActiveKernel();
    const TKernel& portable = *kernels::KernelNamed("portable");
    {
        const kernels::TKernelInUse use(portable);
        EXPECT_EQ(&kernels::ActiveKernel(), &portable);
    }
    EXPECT_EQ(&kernels::ActiveKernel(), &before);
}

}  // namespace
