/*
 * Checks that values and keys come back from the store as they were set, and what a getter gives
 * when the key is missing or holds another type. The fixture opens a store in the fresh directory
 * before each test, and StoreTest closes it. The last test uses StoreTest directly, because it
 * needs a store that was not opened on disk.
 */
#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>

#include "StoreTest.h"

using Engine::PlayerPrefs;

class PlayerPrefsValues : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        PlayerPrefs::Open(Dir);
    }
};

TEST_F(PlayerPrefsValues, EachTypeReadsBackExactly) {
    // The explicit length 10 keeps the text after the NUL, which a plain literal would lose. The
    // UTF-8 literal is split because the last hex escape would otherwise take the following d and
    // e as digits.
    const std::string strings[] = {"", "tintrove", std::string("nul\0inside", 10), "\xc3\xbcnic\xc3\xb6"
                                                                                   "de \xe2\x9c\x93",
                                   std::string(100000, 'x')};
    const int ints[] = {0, -1, 5, INT_MIN, INT_MAX};
    const float floats[] = {30.0f, 0.1f, -0.0f, FLT_MAX, FLT_TRUE_MIN, -1.5e-10f};

    for (const std::string& value : strings) {
        PlayerPrefs::SetString("s", value);
        // The fallback differs from the values tested, so a lost value cannot pass as an empty
        // one.
        EXPECT_EQ(PlayerPrefs::GetString("s", "fallback"), value);
    }
    for (const int value : ints) {
        PlayerPrefs::SetInt("i", value);
        EXPECT_EQ(PlayerPrefs::GetInt("i", 42), value);
    }
    for (const float value : floats) {
        PlayerPrefs::SetFloat("f", value);
        // Compared as bits, since -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f", 42.0f)), std::bit_cast<std::uint32_t>(value))
            << value;
    }
    EXPECT_TRUE(DiagnosticLog.empty());
}

TEST_F(PlayerPrefsValues, OverwriteReplacesValueAndType) {
    PlayerPrefs::SetString("k", "first");
    PlayerPrefs::SetString("k", "second");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "second");

    PlayerPrefs::SetInt("k", 7);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("k", "other type"), "7"); // a number reads as its text
    // Number types are not converted into each other: the int 7 asked for as a float gives the
    // fallback, and so does 0.25 asked for as an int below.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);

    PlayerPrefs::SetFloat("k", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.25f);
}

TEST_F(PlayerPrefsValues, MissingAndDeletedKeysGiveTheFallback) {
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "none"), "none");

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("c", 3); // the table survives DeleteAll
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsValues, KeysWithSqlMetacharactersAreStoredVerbatim) {
    // The empty string is a key like the others, and it's and it''s must stay two separate keys.
    const std::string keys[] = {"it's", "it''s", "\"quoted\"", "x'); DROP TABLE prefs; --", "%", "_", "back\\slash", ""};
    for (const std::string& key : keys) PlayerPrefs::SetString(key, "value of " + key);

    PlayerPrefs::DeleteKey("%"); // a LIKE-style match would take every key with it
    PlayerPrefs::Close();
    PlayerPrefs::Open(Dir);

    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
    for (const std::string& key : keys) {
        if (key == "%") continue;
        EXPECT_EQ(PlayerPrefs::GetString(key), "value of " + key) << key;
    }
    EXPECT_TRUE(DiagnosticLog.empty());
}

TEST_F(StoreTest, WorksInMemoryBeforeOpen) {
    PlayerPrefs::Close();
    PlayerPrefs::SetString("k", "v");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");

    PlayerPrefs::OpenInMemory(); // a new in-memory store starts empty
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(DiagnosticLog.empty());
}
