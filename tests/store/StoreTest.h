/*
 * Gives store tests a directory of their own and captures what the store logs. SetUp makes the
 * directory before the capture starts; TearDown closes the store first, then stops the capture and
 * deletes the directory. Opening the store is left to the tests or to a derived fixture.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "support/LogCapture.h"

// A fresh data directory per test, and the diagnostics lines the store wrote.
class StoreTest : public ::testing::Test, protected LogCapture {
protected:
    void SetUp() override {
        // The process id keeps test processes running at once apart, the counter the tests within
        // one.
        static int next = 0;
        Dir = std::filesystem::temp_directory_path() /
              ("tintrove-store-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        StartCapture();
    }

    void TearDown() override {
        Engine::PlayerPrefs::Close();
        StopCapture();
        std::error_code ignored;
        // Tests may have taken permissions away; the owner needs them back to list and delete the
        // contents.
        std::filesystem::permissions(Dir, std::filesystem::perms::owner_all, ignored);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(Dir, ignored);
    }

    std::filesystem::path File() const { return Dir / Engine::PlayerPrefs::FILE_NAME; }

    static std::string ReadBytes(const std::filesystem::path& path) {
        // A file that cannot be opened reads as empty.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path Dir;
};
