// SPDX-License-Identifier: GPL-3.0-or-later
// The kept listings of folders: names found as the folder holds them, a
// listing kept only for a folder that has settled, and seen to be stale
// when the folder changes.
#include "platform/folder_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace gestiva {
namespace {

namespace fs = std::filesystem;

class FolderListingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("gestiva-listing-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    void make(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
    // Sets the folder's modification time an hour back.
    void settle() { setModified({::time(nullptr) - 3600, 0}); }
    void setModified(struct timespec when) {
        struct timespec times[2] = {{0, UTIME_OMIT}, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder_.c_str(), times, 0), 0);
    }
    struct timespec modified() {
        struct stat info {};
        ::stat(folder_.c_str(), &info);
        return info.st_mtim;
    }
    fs::path folder_;
};

TEST_F(FolderListingsTest, FindsTheExactNameFirstElseTheLeastMatch) {
    make("ca991m01.cca");
    make("Ca991M01.CCA");
    make("CA991M02.CCA");
    for (const bool settled : {false, true}) {
        if (settled) settle();
        FolderListings listings;
        EXPECT_EQ(listings.find(folder_, "CA991M02.CCA"), "CA991M02.CCA") << settled;
        EXPECT_EQ(listings.find(folder_, "ca991m01.cca"), "ca991m01.cca") << settled;
        EXPECT_EQ(listings.find(folder_, "CA991M01.CCA"), "Ca991M01.CCA") << settled;
        EXPECT_EQ(listings.find(folder_, "ca991m02.cca"), "CA991M02.CCA") << settled;
        EXPECT_EQ(listings.find(folder_, "CA991M03.CCA"), std::nullopt) << settled;
        EXPECT_EQ(listings.find(folder_ / "gone", "CA991M03.CCA"), std::nullopt) << settled;
    }
}

TEST_F(FolderListingsTest, AKeptListingHoldsUntilTheFolderChangesOrIsForgotten) {
    settle();
    FolderListings listings;
    EXPECT_EQ(listings.find(folder_, "GEN.ASC"), std::nullopt);
    // A file made by someone else changes the folder's time: seen at once.
    make("GEN.ASC");
    EXPECT_EQ(listings.find(folder_, "gen.asc"), "GEN.ASC");

    // Kept: a change that leaves the folder's time as it was (as a change
    // within one tick of the file system's clock would) is not seen...
    settle();
    const struct timespec kept = modified();
    EXPECT_EQ(listings.find(folder_, "CA991M01.CCA"), std::nullopt);
    make("CA991M01.CCA");
    setModified(kept);
    EXPECT_EQ(listings.find(folder_, "CA991M01.CCA"), std::nullopt);
    // ...until the disk forgets the folder, as it does when it writes there.
    listings.forget(folder_);
    EXPECT_EQ(listings.find(folder_, "CA991M01.CCA"), "CA991M01.CCA");
}

TEST_F(FolderListingsTest, AFolderJustChangedIsNotKept) {
    FolderListings listings;
    EXPECT_EQ(listings.find(folder_, "GEN.ASC"), std::nullopt);
    // The folder's time is now: a change within the same tick must be seen.
    const struct timespec now = modified();
    make("GEN.ASC");
    setModified(now);
    EXPECT_EQ(listings.find(folder_, "GEN.ASC"), "GEN.ASC");
}

}  // namespace
}  // namespace gestiva
