/*
 * Checks that the static PlayerPrefs calls act on whichever PrefsStore is bound, and turn into
 * defaults and dropped writes when none is. Each test binds the raw pointer of its own in-memory
 * store. That store is a local which dies with the test body, before TearDown unbinds it, so
 * nothing may call PlayerPrefs in between.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "platform/prefs/PrefsStore.h"

namespace hunt {
namespace {

// Unbinds whatever a test bound, so no other test sees a dangling store.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::bind(nullptr); }
};

TEST_F(PlayerPrefsTest, CallsReachTheBoundStore) {
    int saves = 0;
    PrefsStore::Callbacks cb;
    cb.saved = [&] { ++saves; };
    auto store = PrefsStore::openInMemory(cb);
    PlayerPrefs::bind(store.get());
    EXPECT_EQ(PlayerPrefs::bound(), store.get());

    PlayerPrefs::SetInt("LevelNo", 12);
    PlayerPrefs::SetString("Gun", "rifle");
    PlayerPrefs::Save();
    EXPECT_EQ(store->getInt("LevelNo"), 12);
    EXPECT_EQ(store->getString("Gun"), "rifle");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("Gun"), "rifle");
    EXPECT_TRUE(PlayerPrefs::HasKey("Gun"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Deer"));
    EXPECT_EQ(saves, 1);
}

TEST_F(PlayerPrefsTest, WithNothingBoundReadsAreDefaultsAndWritesAreDropped) {
    auto store = PrefsStore::openInMemory();
    store->setInt("LevelNo", 3);
    PlayerPrefs::bind(store.get());
    PlayerPrefs::bind(nullptr);
    EXPECT_EQ(PlayerPrefs::bound(), nullptr);

    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelNo"));
    PlayerPrefs::SetInt("LevelNo", 9);
    PlayerPrefs::SetString("Gun", "rifle");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetString("Gun"), "");

    // LevelNo is still the 3 set directly on the store, so the 9 written while nothing was bound
    // was dropped, not queued for the next store.
    PlayerPrefs::bind(store.get());
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gun"));
}

}  // namespace
}  // namespace hunt
