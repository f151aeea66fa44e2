/*
 * Runs the file helpers against real pipes, links, folders and files in a temporary folder. A
 * refusal comes back as a failed result plus a sentence in problem, and the tests compare that
 * sentence exactly. They also look at the folder afterwards, since a replacement must leave
 * neither a temporary file nor a changed target behind when it fails.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/files/RegularFile.h"

namespace {
namespace fs = std::filesystem;

// A folder of the test's own, so parallel runs never share a path.
class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable string,
        // and it holds the real folder name only after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "regular-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }
    void TearDown() override { fs::remove_all(Folder); }
    fs::path Write(const std::string& name, const std::string& content) {
        // The stream is a temporary that closes at the end of this statement, so the content is
        // written out before the path is returned.
        std::ofstream(Folder / name, std::ios::binary) << content;
        return Folder / name;
    }
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts direct entries of any kind, without going into subfolders, which is enough to notice
    // a leftover temporary file.
    size_t Entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(Folder), {})); }
    fs::path Folder;
};

TEST_F(RegularFileTest, OnlyARegularFileWithinTheBoundIsReadAndNothingWaits) {
    const fs::path good = Write("good.json", "{\"a\": 1}");
    // One byte over the bound of 100 used below.
    Write("large.json", std::string(101, 'x'));
    ASSERT_EQ(::mkfifo((Folder / "pipe").c_str(), 0600), 0);
    fs::create_directory(Folder / "folder");
    fs::create_symlink(good, Folder / "link.json");
    const struct {
        fs::path Path;
        std::string Problem; // empty: read
    } cases[] = {
        {good, ""},
        {"/dev/zero", "is a device, not a regular file"},
        {Folder / "pipe", "is a pipe, not a regular file"}, // nobody writes it: a blocking open would hang here
        {Folder / "folder", "is a directory, not a regular file"},
        {Folder / "link.json", "is a symbolic link, which is not followed"},
        {Folder / "large.json", "is larger than the 100 bytes allowed"},
        {Folder / "missing.json", "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.string());
        // Fresh for each case, so an earlier message cannot pass for this one; it must stay empty
        // after a successful read.
        std::string problem;
        auto content = Engine::ReadRegularFile(c.Path, 100, problem);
        EXPECT_EQ(problem, c.Problem);
        EXPECT_EQ(content.has_value(), c.Problem.empty());
        EXPECT_EQ(content.value_or(""), c.Problem.empty() ? "{\"a\": 1}" : "");
    }
}

TEST_F(RegularFileTest, APipeOpensOnlyWhereAskedForAndItsReadIsBoundedToo) {
    const fs::path pipe = Folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string problem;
    // No writer exists yet and the test has a single thread, so this open must return without
    // waiting for one.
    Engine::FileDescriptor reader = Engine::OpenToRead(pipe, Engine::FileKinds::RegularOrPipe, problem);
    ASSERT_TRUE(reader) << problem;
    {
        // The reader is already there, so opening to write does not block, and ten bytes fit into
        // the pipe's buffer. The writer's scope ends before the read, which lets the reader meet
        // the end of the data.
        Engine::FileDescriptor writer(::open(pipe.c_str(), O_WRONLY | O_CLOEXEC));
        ASSERT_EQ(::write(writer.Get(), "0123456789", 10), 10);
    }
    // A pipe has no size to ask for beforehand, so the bound has to be applied while reading: ten
    // bytes against nine allowed.
    EXPECT_EQ(Engine::ReadToEnd(reader.Get(), 9, problem), std::nullopt);
    EXPECT_EQ(problem, "is larger than the 9 bytes allowed");
}

TEST_F(RegularFileTest, AReplacedFileIsTheOldOneWholeUntilTheNewOneIsWhole) {
    const fs::path target = Write("shot.png", "old picture");
    std::string problem;
    // The callback writes the new content and returns an empty string for success or a reason for
    // failure. The reason ends up in problem after "cannot be written: ".
    bool replaced = Engine::ReplaceFile(
        target,
        [&](std::FILE* file) -> std::string {
            std::fputs("new ", file);
            // Pushes the first part out of the stdio buffer. Otherwise the read below would see
            // the old picture even if the target were being written directly.
            std::fflush(file);
            EXPECT_EQ(Read(target), "old picture") << "a reader saw a half-written file";
            std::fputs("picture", file);
            return "";
        },
        problem);
    EXPECT_TRUE(replaced) << problem;
    EXPECT_EQ(Read(target), "new picture");
    EXPECT_EQ(Entries(), 1u) << "the temporary file is gone";

    // Fails after some output, so both halves of the promise are tested: the target keeps its
    // content and the partial file does not stay.
    replaced = Engine::ReplaceFile(
        target,
        [](std::FILE* file) -> std::string {
            std::fputs("half a pic", file);
            return "the encoder gave up";
        },
        problem);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(problem, "cannot be written: the encoder gave up");
    EXPECT_EQ(Read(target), "new picture");
    EXPECT_EQ(Entries(), 1u) << "the half-written file is removed";
}

TEST_F(RegularFileTest, ATargetThatIsNoRegularFileIsRefusedAndNeverOpened) {
    const fs::path pipe = Folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Held open to read, so a writer's open would not block: anything written shows up here.
    Engine::FileDescriptor reader(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_TRUE(reader);
    // The link points here, so a replacement that followed it would change this content.
    const fs::path elsewhere = Write("elsewhere.png", "not yours");
    fs::create_symlink(elsewhere, Folder / "link.png");
    fs::create_directory(Folder / "folder");
    const struct {
        fs::path Path;
        std::string Problem;
    } cases[] = {
        {pipe, "is a pipe, not a regular file"},
        {Folder / "link.png", "is a symbolic link, not a regular file"},
        {Folder / "folder", "is a directory, not a regular file"},
        {Folder / "no-such-folder" / "shot.png", "is in a folder that does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.string());
        std::string problem;
        // Shows whether the callback ran at all: a refused target is turned down before any
        // content is produced.
        bool written = false;
        EXPECT_FALSE(Engine::ReplaceFile(
            c.Path,
            [&](std::FILE* file) {
                written = true;
                std::fputs("picture", file);
                return std::string();
            },
            problem));
        EXPECT_EQ(problem, c.Problem);
        EXPECT_FALSE(written);
    }
    char byte;
    // An empty pipe gives 0 without a writer, or -1 if one is still connected; 1 would mean that a
    // byte had arrived.
    EXPECT_LE(::read(reader.Get(), &byte, 1), 0) << "the pipe was written";
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    // symlink_status looks at the link itself. Plain status would follow it and report the regular
    // file behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Folder / "link.png")));
    EXPECT_EQ(Read(elsewhere), "not yours");
    // The pipe, elsewhere.png, the link and the folder: nothing was added, and the missing folder
    // was not created.
    EXPECT_EQ(Entries(), 4u);
}

} // namespace
