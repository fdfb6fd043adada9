// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a process may take: the control group's limit read from a
// folder laid out as the kernel's control-group file systems are, and the
// address-space limit of the process itself.

#include "platform/memory_limits.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/scripted.h"
#include "tests/support/address_space_limit.h"

namespace gestiva {
namespace {

namespace fs = std::filesystem;

class CgroupTree : public ::testing::Test {
protected:
    CgroupTree() {
        std::string pattern = (fs::temp_directory_path() / "gestiva-cgroup-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
    }
    ~CgroupTree() override { fs::remove_all(root_); }
    void put(const fs::path& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text << "\n";
    }
    fs::path root_;
};

TEST_F(CgroupTree, VersionTwoTakesTheLeastLimitOnThePathLessItsUse) {
    put("box/app/memory.max", "1000000");
    put("box/app/memory.current", "400000");
    put("box/memory.max", "max");
    EXPECT_EQ(cgroupMemoryLeft(root_, "0::/box/app\n"), 600000u);
    // A parent with a tighter limit binds too.
    put("box/memory.max", "500000");
    put("box/memory.current", "450000");
    EXPECT_EQ(cgroupMemoryLeft(root_, "0::/box/app\n"), 50000u);
    // No limit anywhere.
    put("free/memory.max", "max");
    EXPECT_EQ(cgroupMemoryLeft(root_, "0::/free\n"), std::nullopt);
    // Used beyond the limit: nothing left.
    put("over/memory.max", "1000");
    put("over/memory.current", "5000");
    EXPECT_EQ(cgroupMemoryLeft(root_, "0::/over\n"), 0u);
}

TEST_F(CgroupTree, VersionOneReadsTheMemoryHierarchyOnly) {
    const std::string self = "9:pids:/jail\n4:memory:/jail/job\n0::/\n";
    put("memory/jail/job/memory.limit_in_bytes", "268435456");
    put("memory/jail/job/memory.usage_in_bytes", "68435456");
    put("pids/jail/job/memory.limit_in_bytes", "1");  // not the memory hierarchy
    EXPECT_EQ(cgroupMemoryLeft(root_, self), 200000000u);
    // The kernel's "no limit" is a huge number.
    put("memory/jail/job/memory.limit_in_bytes", "9223372036854771712");
    EXPECT_EQ(cgroupMemoryLeft(root_, self), std::nullopt);
    // A group path this mount does not show (a container's own view) is
    // looked for at the mount's top.
    put("memory/memory.limit_in_bytes", "1000000");
    put("memory/memory.usage_in_bytes", "1000");
    EXPECT_EQ(cgroupMemoryLeft(root_, "4:memory:/elsewhere/job\n"), 999000u);
}

// Under an address-space limit the table check refuses what the limit
// cannot hold, although the machine has the memory free.
TEST(AddressSpace, TableCheckFollowsTheLimitOfTheProcess) {
    if (test_support::underAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!test_support::limitAddressSpaceTo(200u << 20)) _exit(90);
        const auto left = addressSpaceLeft();
        if (!left || *left > (200u << 20) || *left < (150u << 20)) _exit(91);
        ScriptedRun run;
        int number = 0;
        try {
            run.machine().checkTableSize(3000000, 48);  // 144 MB: more than half of what is left
        } catch (const RunError& e) {
            number = e.number();
        }
        if (number != err::NoMemory) _exit(92);
        try {
            run.machine().checkTableSize(1000000, 48);  // 48 MB fits
        } catch (const RunError&) {
            _exit(93);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace gestiva
