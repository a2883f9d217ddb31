#include "engine/source_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

std::vector<std::string> PiecesOf(SourceReader& reader, const std::string& path, TextEncoding* encoding = nullptr)
{
    FileError error;
    EXPECT_TRUE(reader.Open(path, error)) << JapaneseReason(error);
    if (encoding != nullptr) *encoding = reader.Encoding();
    std::vector<std::string> pieces;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    while (reader.NextPiece(data, size, error) == SourceReader::Status::Piece) {
        pieces.emplace_back(reinterpret_cast<const char*>(data), size);
    }
    reader.Close();
    return pieces;
}

struct PieceCase {
    const char* name;
    std::string content;
    std::vector<std::string> pieces;
};

TEST(SourceReaderTest, SplitsLinesLikeTextModeReading)
{
    const std::vector<PieceCase> cases = {
        {"empty file", "", {}},
        {"CR LF becomes LF", "a\r\nb\r\n", {"a\n", "b\n"}},
        {"lone CR stays", "a\rb\n\r", {"a\rb\n", "\r"}},
        {"CR CR LF", "a\r\r\n", {"a\r\n"}},
        {"last line without LF", "x\ny", {"x\n", "y"}},
        {"NUL is an ordinary byte", std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
        {"byte order mark dropped", "\xEF\xBB\xBFint a;\n", {"int a;\n"}},
        {"byte order mark only at the start", "a\n\xEF\xBB\xBF\n", {"a\n", "\xEF\xBB\xBF\n"}},
        // The encoding check also finds the first CR, in steps of up to
        // 256 bytes and a last vector that overlaps the one before.
        {"CR LF across a step of the check", std::string(255, 'a') + "\r\nb\r\n", {std::string(255, 'a') + "\n", "b\n"}},
        {"CR LF in the last bytes", std::string(40, 'a') + "\n" + std::string(30, 'b') + "\r\n",
         {std::string(40, 'a') + "\n", std::string(30, 'b') + "\n"}},
        {"CR after a UTF-8 character", "\xE6\x97\xA5\r\n", {"\xE6\x97\xA5\n"}},
        {"CR where a UTF-8 sequence should go on", "\xC3\r\nx\r\n", {"\xC3\n", "x\n"}},
        {"CR after a byte UTF-8 never has", "\x93\xFA\x96\x7B\r\n", {"\x93\xFA\x96\x7B\n"}},
    };
    test::TempFolder folder;
    SourceReader reader;
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PiecesOf(reader, folder.Write("f.c", c.content)), c.pieces);
    }
}

TEST(SourceReaderTest, LongLinesArriveInPiecesOfAtMost99999Bytes)
{
    const std::string longLine = std::string(2 * kMaxLinePiece + 5, 'x') + "\n";
    const std::string exact = std::string(kMaxLinePiece - 1, 'y') + "\n";
    const std::string oneOver = std::string(kMaxLinePiece, 'z') + "\n";
    test::TempFolder folder;
    SourceReader reader;
    const auto pieces = PiecesOf(reader, folder.Write("long.c", longLine + exact + oneOver));
    const std::vector<std::string> expected = {
        std::string(kMaxLinePiece, 'x'), std::string(kMaxLinePiece, 'x'), "xxxxx\n", exact,
        std::string(kMaxLinePiece, 'z'), "\n"};
    EXPECT_EQ(pieces, expected);
}

// A small buffer makes reads end inside lines and between CR and LF.
TEST(SourceReaderTest, ReadsAcrossBufferRefills)
{
    std::string content;
    std::vector<std::string> expected;
    for (int i = 0; i < 60000; ++i) {
        // Every third line ends in CR CR LF, which reads as CR LF.
        const std::string text = "line " + std::to_string(i) + (i % 3 == 0 ? "\r" : "");
        content += text + "\r\n";
        expected.push_back(text + "\n");
    }
    test::TempFolder folder;
    SourceReader reader(2 * kMaxLinePiece);
    ASSERT_GT(content.size(), 2 * kMaxLinePiece);
    EXPECT_EQ(PiecesOf(reader, folder.Write("big.c", content)), expected);

    // The first read of the second pass ends between this CR and its LF.
    const std::string first = std::string(kMaxLinePiece - 1, 'a') + "\n";
    const std::string second = std::string(kMaxLinePiece - 1, 'b');
    const auto pieces = PiecesOf(reader, folder.Write("split.c", first + second + "\r\nc\r\n"));
    EXPECT_EQ(pieces, (std::vector<std::string>{first, second + "\n", "c\n"}));
}

// Regions are whole pieces: cut by the piece rule they are what NextPiece
// hands out, whatever the buffer held when each was taken.
TEST(SourceReaderTest, RegionsHoldWholePieces)
{
    std::string content;
    for (int i = 0; i < 30000; ++i) content += "line " + std::to_string(i) + (i % 7 == 0 ? "\r\n" : "\n");
    content += std::string(250000, 'x') + "\n" + std::string(kMaxLinePiece, 'y') + "\nend";
    test::TempFolder folder;
    const std::string path = folder.Write("regions.c", content);
    SourceReader reader(2 * kMaxLinePiece);
    const std::vector<std::string> expected = PiecesOf(reader, path);

    FileError error;
    ASSERT_TRUE(reader.Open(path, error)) << JapaneseReason(error);
    std::vector<std::string> pieces;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    int regions = 0;
    while (reader.NextRegion(data, size, error) == SourceReader::Status::Piece) {
        ++regions;
        const std::string region(reinterpret_cast<const char*>(data), size);
        for (std::size_t at = 0; at < region.size();) {
            const std::size_t lf = region.find('\n', at);
            const std::size_t piece = lf != std::string::npos && lf - at < kMaxLinePiece ? lf + 1 - at
                                                                                         : std::min(region.size() - at, kMaxLinePiece);
            pieces.push_back(region.substr(at, piece));
            at += piece;
        }
    }
    reader.Close();
    EXPECT_GT(regions, 3);
    EXPECT_EQ(pieces, expected);
}

struct EncodingCase {
    const char* name;
    std::string content;
    TextEncoding encoding;
};

TEST(SourceReaderTest, FileIsUtf8OnlyWhenEveryByteIsValid)
{
    const std::string bigAscii(3 * kMaxLinePiece, 'a');
    const std::vector<EncodingCase> cases = {
        {"ASCII", "int a;\n", TextEncoding::Utf8},
        {"Japanese UTF-8", "// \xE6\x97\xA5\xE6\x9C\xAC\n", TextEncoding::Utf8},
        {"Shift-JIS", "// \x93\xFA\x96\x7B\n", TextEncoding::Cp932},
        {"cut-off sequence at the end", "a\xE6\x97", TextEncoding::Cp932},
        {"overlong form", "\xC0\xAF", TextEncoding::Cp932},
        {"surrogate", "\xED\xA0\x80", TextEncoding::Cp932},
        {"invalid byte far beyond the first buffer", bigAscii + "\x82\xA0", TextEncoding::Cp932},
        {"sequence split by a buffer boundary",
         std::string(2 * kMaxLinePiece - 1, 'a') + "\xE6\x97\xA5", TextEncoding::Utf8},
    };
    test::TempFolder folder;
    SourceReader reader(2 * kMaxLinePiece);
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextEncoding encoding;
        const auto pieces = PiecesOf(reader, folder.Write("e.c", c.content), &encoding);
        EXPECT_EQ(encoding, c.encoding);
        std::string joined;
        for (const auto& piece : pieces) joined += piece;
        EXPECT_EQ(joined, c.content);  // re-reading after the check starts from the top
    }
}

struct StartAgainCase {
    const char* name;
    std::string content;
    TextEncoding encoding;
    bool again;  // handed out as UTF-8 first
};

// What a reader that may start again hands out, the pieces after its last
// Again, by regions or by pieces.
std::string ReadStartingAgain(SourceReader& reader, const std::string& path, bool byRegion, int& agains)
{
    FileError error;
    EXPECT_TRUE(reader.Open(path, error, nullptr, {SourceReading::LineEnds::Lf, true})) << JapaneseReason(error);
    std::string read;
    agains = 0;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    for (;;) {
        const auto status = byRegion ? reader.NextRegion(data, size, error) : reader.NextPiece(data, size, error);
        if (status == SourceReader::Status::Again) {
            ++agains;
            read.clear();
            continue;
        }
        if (status != SourceReader::Status::Piece) {
            EXPECT_EQ(status, SourceReader::Status::End) << JapaneseReason(error);
            break;
        }
        read.append(reinterpret_cast<const char*>(data), size);
    }
    return read;
}

// A long file is taken for UTF-8 while what is read of it is, and read
// once; one that proves not is handed out again from its start as CP932.
TEST(SourceReaderTest, AReaderThatMayStartAgainReadsALongUtf8FileOnce)
{
    const std::string bigAscii(3 * kMaxLinePiece, 'a');
    std::string crLfLines;
    for (int i = 0; i < 40000; ++i) crLfLines += "line " + std::to_string(i) + "\r\n";
    std::string lfLines = crLfLines;
    for (std::size_t at; (at = lfLines.find('\r')) != std::string::npos;) lfLines.erase(at, 1);
    const std::vector<StartAgainCase> cases = {
        {"short file, decided whole", "// \x93\xFA\n", TextEncoding::Cp932, false},
        {"long valid UTF-8", bigAscii + "\xE6\x97\xA5\n", TextEncoding::Utf8, false},
        {"invalid far beyond the first buffer", bigAscii + "\x82\xA0\n", TextEncoding::Cp932, true},
        {"sequence cut off by the end", bigAscii + "\xE6\x97", TextEncoding::Cp932, true},
        {"invalid in the first buffer, decided at once", "\x82\xA0" + bigAscii, TextEncoding::Cp932, false},
        {"CR LF lines, then CP932", crLfLines + "\x82\xA0\r\n", TextEncoding::Cp932, true},
    };
    test::TempFolder folder;
    SourceReader reader(2 * kMaxLinePiece);
    for (const StartAgainCase& c : cases) {
        for (bool byRegion : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byRegion ? ", by regions" : ", by pieces"));
            int agains = 0;
            const std::string read = ReadStartingAgain(reader, folder.Write("e.c", c.content), byRegion, agains);
            EXPECT_EQ(reader.Encoding(), c.encoding);
            EXPECT_EQ(agains, c.again ? 1 : 0);
            const bool crLf = c.content.starts_with("line 0\r\n");
            EXPECT_EQ(read, crLf ? lfLines + "\x82\xA0\n" : c.content);
        }
        reader.Close();
    }
}

TEST(SourceReaderTest, MissingFileAndFolderAreErrorsWithAReason)
{
    test::TempFolder folder;
    SourceReader reader;
    FileError error;
    EXPECT_FALSE(reader.Open(folder.Path() + "/missing.c", error));
    EXPECT_EQ(error.path, folder.Path() + "/missing.c");
    EXPECT_FALSE(JapaneseReason(error).empty());
    EXPECT_FALSE(reader.Open(folder.Path(), error));  // a folder opens but cannot be read
    EXPECT_EQ(error.path, folder.Path());
}

struct OpenResult {
    bool opened = false;
    FileError error;
};

// Opens `path` on a thread of its own, so that an open or read that never
// returns fails the test instead of hanging it: `unblock` lets a blocked one
// go, and one that cannot be let go is left to end with the process.
std::optional<OpenResult> OpenPromptly(const std::string& path, const std::function<void()>& unblock)
{
    auto done = std::make_shared<std::promise<OpenResult>>();
    std::future<OpenResult> result = done->get_future();
    std::thread([path, done] {
        SourceReader reader;
        OpenResult opened;
        opened.opened = reader.Open(path, opened.error);
        done->set_value(opened);
    }).detach();
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return result.get();
    unblock();
    return std::nullopt;
}

struct NotRegularCase {
    const char* name;
    // Makes the thing to open in `folder` and gives its path.
    std::function<std::string(const std::string& folder)> make;
};

TEST(SourceReaderTest, PipesAndDevicesAreRefusedBeforeAnyRead)
{
    int writer = -1;  // a writer of the pipe that never writes
    const auto makePipe = [](const std::string& folder) {
        const std::string pipe = folder + "/pipe.c";
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        return pipe;
    };
    const std::vector<NotRegularCase> cases = {
        {"pipe without a writer", makePipe},
        {"pipe whose writer never writes",
         [&](const std::string& folder) {
             const std::string pipe = makePipe(folder);
             writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
             EXPECT_GE(writer, 0);
             return pipe;
         }},
        {"endless device under a source name",
         [](const std::string& folder) {
             const std::string link = folder + "/u.c";
             EXPECT_EQ(::symlink("/dev/zero", link.c_str()), 0);
             return link;
         }},
        {"device named directly", [](const std::string&) { return std::string("/dev/null"); }},
    };
    for (const NotRegularCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string path = c.make(folder.Path());
        const auto result = OpenPromptly(path, [&path] {
            // An open blocked on the pipe goes on once a writer comes.
            const int late = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (late >= 0) ::close(late);
        });
        // A read blocked on the pipe ends once its last writer has gone.
        if (writer >= 0) ::close(writer);
        writer = -1;
        if (!result.has_value()) {
            ADD_FAILURE() << "the open did not return";
            continue;
        }
        EXPECT_FALSE(result->opened);
        EXPECT_EQ(result->error.path, path);
        EXPECT_EQ(JapaneseReason(result->error), "通常のファイルではありません");
    }
}

}  // namespace
}  // namespace ruvo

namespace ruvo {
namespace {

// Content read from memory (a revision's blob) gives what the same bytes
// give on disk: through refills of a small buffer, after the encoding check
// runs past the first buffer and starts again, and at any size.
TEST(SourceReaderTest, ContentInMemoryReadsAsTheSameBytesOnDisk)
{
    std::string manyLines;
    for (int i = 0; i < 30000; ++i) manyLines += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\r\n" : "\r\n");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"CR LF and a byte order mark", "\xEF\xBB\xBFint a;\r\nb\r\n"},
        {"larger than the buffer", manyLines},
        {"CP932 found beyond the first buffer", std::string(3 * kMaxLinePiece, 'a') + "\n\x82\xA0\r\n"},
        {"a line longer than a piece", std::string(2 * kMaxLinePiece + 5, 'x') + "\n"},
    };
    test::TempFolder folder;
    SourceReader reader(2 * kMaxLinePiece);
    for (const auto& [label, content] : cases) {
        SCOPED_TRACE(label);
        TextEncoding onDisk;
        const std::vector<std::string> fromDisk = PiecesOf(reader, folder.Write("f.c", content), &onDisk);
        FileError error;
        ASSERT_TRUE(reader.OpenContent("f.c", content, error)) << JapaneseReason(error);
        EXPECT_EQ(reader.Encoding(), onDisk);
        std::vector<std::string> fromMemory;
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        while (reader.NextPiece(data, size, error) == SourceReader::Status::Piece) {
            fromMemory.emplace_back(reinterpret_cast<const char*>(data), size);
        }
        reader.Close();
        EXPECT_EQ(fromMemory, fromDisk);
    }
}

}  // namespace
}  // namespace ruvo
