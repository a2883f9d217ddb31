/*
 * Compares WalkAndCount, which searches and counts with several threads, against the same work
 * done one step at a time. WalkedInTurn builds the expected text from ScanFolder and CountInto,
 * Walked gathers what the threaded walk hands out, and both write items through Described, so
 * equal strings mean equal items in equal order. The fixture lays out a tree with awkward names,
 * missing places and a broken link. Further tests change folders during a walk, limit threads,
 * stop early, and bound the open descriptors and how far the list is read ahead.
 */
#include "engine/ordered_walk.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/folder_scan.h"
#include "tests/engine/limited_starter.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

// One item as handed out, on one line, so that two runs compare as text.
std::string Described(WalkItem::Kind kind, const std::string& path, const CountedFile& counted,
                      const std::string& note)
{
    // The fields are kind, path, outcome, the source, comment, blank and total lines, error number
    // and note. Several tests search for pieces of this text, such as "d11/x.c 0 0 0 0 0 0", so a
    // changed order or separator breaks them.
    std::ostringstream line;
    line << static_cast<int>(kind) << ' ' << path << ' ' << static_cast<int>(counted.outcome) << ' '
         << counted.sourceLines << ' ' << counted.commentLines << ' ' << counted.blankLines << ' '
         << counted.totalLines << ' ' << counted.error.errorNumber << ' ' << note << '\n';
    return line.str();
}

// The list `roots`, one place at a time.
WalkRoots ListOf(std::vector<WalkRoot> roots)
{
    // The lambda owns the list and its position, hence mutable. At the end it answers false and
    // leaves `root` as it was.
    return [roots = std::move(roots), next = std::size_t{0}](WalkRoot& root) mutable {
        if (next == roots.size()) return false;
        root = roots[next++];
        return true;
    };
}

std::string Walked(const std::vector<WalkRoot>& roots, const WalkSettings& settings,
                   const ThreadStarter& start = StartThread)
{
    std::string items;
    const bool whole = WalkAndCount(
        ListOf(roots), settings,
        [&](const WalkItem& item) {
            // The piece is compared for notes alone; WalkedInTurn gives an empty note for the
            // other kinds.
            items += Described(item.kind, item.path, item.counted, item.kind == WalkItem::Kind::Note ? item.piece : "");
            return true;
        },
        [](std::size_t, std::size_t) {}, start);
    // The taker above never refuses an item, so a walk that reports being cut short is a failure
    // in itself.
    EXPECT_TRUE(whole);
    return items;
}

// The same walk one step after another: the folder search, then each file
// counted as it is found.
std::string WalkedInTurn(const std::vector<WalkRoot>& roots, bool count)
{
    std::string items;
    FileCounter counter;
    FileCounts scratch;
    const auto file = [&](const std::string& path) {
        CountedFile counted;
        // Without counting, `counted` keeps its initial values. Counter and scratch counts are
        // shared by the files of the walk, as a single worker would use them.
        if (count) CountInto(counter, scratch, path, counted);
        items += Described(WalkItem::Kind::File, path, counted, "");
        return true;
    };
    FolderScanCallbacks callbacks;
    callbacks.addFile = file;
    callbacks.skippedFolder = [&](const FileError& error) {
        // A folder has no counts: the error travels in an otherwise untouched CountedFile, so its
        // outcome and counts print as 0.
        CountedFile failed;
        failed.error = error;
        items += Described(WalkItem::Kind::SkippedFolder, error.path, failed, "");
    };
    callbacks.brokenLink = [&](const FileError& error) {
        CountedFile broken;
        broken.error = error;
        items += Described(WalkItem::Kind::BrokenLink, error.path, broken, "");
    };
    for (const WalkRoot& root : roots) {
        switch (root.kind) {
        case WalkRoot::Kind::File: file(root.path); break;
        case WalkRoot::Kind::Folder: ScanFolder(root.path, callbacks); break;
        case WalkRoot::Kind::Note: items += Described(WalkItem::Kind::Note, root.path, {}, root.note); break;
        }
    }
    return items;
}

// Deep and wide folders, names whose byte order differs from any other
// order, files of every outcome, a broken link and an empty folder.
class OrderedWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string deep = "deep";
        // Gives twelve nested folders, d0 to d11, with a file in each, so folders and files
        // alternate all the way down.
        for (int level = 0; level < 12; ++level) {
            deep += "/d" + std::to_string(level);
            folder_.Write(deep + "/x.c", "int x; // " + std::to_string(level) + "\n");
        }
        for (int k = 0; k < 300; ++k) {
            // Every third file is a header, which a later test leaves out. The leading blank lines
            // run from 0 to 6, so results swapped between neighbouring files would show in the
            // counts.
            folder_.Write("wide/f" + std::to_string(k) + (k % 3 == 0 ? ".h" : ".c"),
                          std::string(static_cast<std::size_t>(k % 7), '\n') + "/* c */ x;\n");
        }
        // "a.c", "a/z.c" and "a0/y.c" part at '.', '/' and '0', three adjacent bytes: comparing
        // whole paths puts a.c before a/z.c, comparing names puts the folder a first. The names
        // with bytes above 0x7F would move to the front if bytes were compared as signed.
        for (const char* name : {"B.c", "a.c", "a/z.c", "a0/y.c", "\xC3\xA9.c", "\xFF.java", "_.html", "Z.CPP"}) {
            folder_.Write(name, "<p>\n// x\n");
        }
        folder_.Write("notes.txt", "not searched\n");
        folder_.Write("sub/inner/page.htm", "<!-- a -->\n<b>\n");
        fs::create_directories(folder_.Path() + "/empty/nothing");
        fs::create_symlink(folder_.Path() + "/gone.c", folder_.Path() + "/link.c");
        // This ending is passed over by a search, but Roots() names the file itself, so it is
        // handed out all the same.
        named_ = folder_.Write("named.txt", "\nwords\n");
        other_ = folder_.Write("other/one.pc", "EXEC SQL;\n");
    }

    std::vector<WalkRoot> Roots() const
    {
        // Each kind of place is here, good and bad, and failures sit between good ones so that
        // their position is checked. The last folder also lies inside the searched one, so its
        // file must come out twice: a place named again is not merged.
        return {{WalkRoot::Kind::File, named_},
                {WalkRoot::Kind::Note, "/nowhere", "cannot be read"},
                {WalkRoot::Kind::Folder, folder_.Path()},
                {WalkRoot::Kind::Folder, folder_.Path() + "/missing"},
                {WalkRoot::Kind::File, folder_.Path() + "/missing.c"},
                {WalkRoot::Kind::Folder, fs::path(other_).parent_path().string()}};
    }

    test::TempFolder folder_;
    std::string named_;
    std::string other_;
};

TEST_F(OrderedWalkTest, HandsOutWhatASearchInTurnFindsInItsOrderWhateverTheThreadsAndWindow)
{
    const std::string expected = WalkedInTurn(Roots(), true);
    // Guards against an expected text that is empty or cut short, which a walk failing the same
    // way would match.
    ASSERT_NE(expected.find("wide/f299.c"), std::string::npos);
    for (const unsigned jobs : {1u, 2u, 4u, 15u}) {
        // A window of 1 leaves no room to work ahead, 5 is smaller than the widest folder, and
        // 16384 is larger than the whole tree.
        for (const std::size_t window : {std::size_t{1}, std::size_t{5}, std::size_t{16384}}) {
            SCOPED_TRACE(testing::Message() << jobs << " jobs, window " << window);
            WalkSettings settings;
            settings.jobs = jobs;
            settings.window = window;
            EXPECT_EQ(Walked(Roots(), settings), expected);
        }
    }
}

TEST_F(OrderedWalkTest, FindsWithoutCountingAndPassesOverWhatItIsTold)
{
    WalkSettings settings;
    settings.jobs = 4;
    settings.count = false;
    settings.leaveOut = [](std::string_view relative, bool folder) {
        // Paths arrive relative to the searched folder. Answering true for the folder "wide" must
        // drop what is below it as well, though nothing is said about its .c files.
        return (folder && relative == "wide") || relative.ends_with(".h");
    };
    const std::string items = Walked(Roots(), settings);
    EXPECT_EQ(items.find("wide/"), std::string::npos) << items;
    // The blank after ".h" matters: it ends the path in the text, so page.htm and _.html do not
    // match.
    EXPECT_EQ(items.find(".h "), std::string::npos) << items;
    // The six zeros are the outcome, the four counts and the error number; the file has a line, so
    // a count would have shown.
    EXPECT_NE(items.find("d11/x.c 0 0 0 0 0 0"), std::string::npos) << "found, not counted:\n" << items;
}

TEST_F(OrderedWalkTest, GivesEveryItemWhateverThreadsStart)
{
    const std::string expected = WalkedInTurn(Roots(), true);
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        // The starter keeps a reference to this counter, so it has to live until the walk is over.
        // With no start allowed, the calling thread is left to do the whole walk.
        int attempts = 0;
        WalkSettings settings;
        settings.jobs = 4;
        EXPECT_EQ(Walked(Roots(), settings, LimitedStarter(c, attempts)), expected);
    }
}

TEST_F(OrderedWalkTest, AFolderThatVanishesDuringTheWalkIsToldAtItsPlace)
{
    folder_.Write("zz_gone/lost.c", "x;\n");
    folder_.Write("zz_last.c", "x;\n");
    for (const unsigned jobs : {1u, 8u}) {
        SCOPED_TRACE(jobs);
        WalkSettings settings;
        settings.jobs = jobs;
        // Asked while the folder above is listed: the folder is gone by the time its turn comes.
        settings.leaveOut = [this](std::string_view relative, bool) {
            // "a.c" is in the same folder as zz_gone, so the removal falls after that folder's
            // name was read and before it is opened.
            if (relative == "a.c") fs::remove_all(folder_.Path() + "/zz_gone");
            return false;
        };
        const std::string items = Walked({{WalkRoot::Kind::Folder, folder_.Path()}}, settings);
        const std::size_t gone = items.find(folder_.Path() + "/zz_gone 0 0 0 0 0 " + std::to_string(ENOENT));
        ASSERT_NE(gone, std::string::npos) << items;
        // The error must stand where the folder's files would have been: after wide/, and before
        // zz_last.c, since "zz_g" sorts before "zz_l".
        EXPECT_LT(items.find("wide/f299.c"), gone);
        EXPECT_GT(items.find("zz_last.c"), gone);
        // Put back for the next number of jobs, which removes it again.
        folder_.Write("zz_gone/lost.c", "x;\n");
    }
}

// Another user may swap a folder of hers for a link to one only the user
// counting may read, once the folder above it is listed. Neither the folder
// nor a file in a folder swapped once listed is then reached through it.
TEST_F(OrderedWalkTest, AFolderSwappedForALinkAfterItWasFoundIsNotFollowed)
{
    test::TempFolder outside;
    outside.Write("marker.c", "x;\n");
    outside.Write("inner/marker.htm", "<b>\n");
    // Bears the same name as the file in "sub" but has three lines. Reached through the link, it
    // would give counts above 0 under a path that looks right, which the search for "marker" alone
    // would miss.
    outside.Write("z.c", "a;\nb;\nc;\n");
    folder_.Write("sub/z.c", "x;\n");
    const auto swap = [&](const std::string& name) {
        const std::string path = folder_.Path() + "/" + name;
        fs::rename(path, path + ".old");
        fs::create_directory_symlink(outside.Path(), path);
    };
    for (const unsigned jobs : {1u, 8u}) {
        SCOPED_TRACE(jobs);
        WalkSettings settings;
        settings.jobs = jobs;
        // Asked while the folder above is listed, before what it names is opened.
        settings.leaveOut = [&](std::string_view relative, bool) {
            // Two moments are tried. "a" is swapped when it is asked about, before it is opened;
            // "sub" is swapped when its own z.c is asked about, after it was listed. Cutting at
            // the first '/' turns "sub/z.c" into "sub" and leaves "a" whole.
            if (relative == "a" || relative == "sub/z.c") swap(std::string(relative.substr(0, relative.find('/'))));
            return false;
        };
        const std::string items = Walked({{WalkRoot::Kind::Folder, folder_.Path()}}, settings);
        EXPECT_EQ(items.find("marker"), std::string::npos) << items;
        const std::string loop = std::to_string(ELOOP);
        // Kind 1 is the skipped folder: "a" fails as a folder. The line below expects kind 0, a
        // file that was found but has outcome 2 and the link error.
        EXPECT_NE(items.find("1 " + folder_.Path() + "/a 0 0 0 0 0 " + loop + " \n"), std::string::npos) << items;
        EXPECT_NE(items.find("0 " + folder_.Path() + "/sub/z.c 2 0 0 0 0 " + loop + " \n"), std::string::npos)
            << items;
        for (const char* name : {"a", "sub"}) {
            // Removes the link itself, not the folder it leads to; the real folder then gets its
            // name back for the next round.
            fs::remove(folder_.Path() + "/" + name);
            fs::rename(folder_.Path() + "/" + name + ".old", folder_.Path() + "/" + name);
        }
    }
}

std::size_t OpenDescriptors()
{
    // The listing opens a descriptor of its own and counts it. That one is in each reading, so it
    // cancels out when two are subtracted.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Each searched folder of the list stays open while what is below it is
// handed out: a long list of them must not hold one each.
TEST_F(OrderedWalkTest, ALongListOfFoldersKeepsFewOpen)
{
    // The same folder a thousand times, with one file in it, so the expected number of files
    // equals the length of the list.
    const std::vector<WalkRoot> roots(1000, {WalkRoot::Kind::Folder, fs::path(other_).parent_path().string()});
    const std::size_t before = OpenDescriptors();
    std::size_t most = 0;
    std::size_t files = 0;
    WalkSettings settings;
    settings.jobs = 4;
    EXPECT_TRUE(WalkAndCount(
        ListOf(roots), settings,
        [&](const WalkItem& item) {
            // Measured while items are handed out, because that is when searched folders are held
            // open; after the walk the number would say nothing.
            most = std::max(most, OpenDescriptors() - before);
            files += item.kind == WalkItem::Kind::File && item.counted.outcome == CountOutcome::Counted;
            return true;
        },
        [](std::size_t, std::size_t) {}));
    EXPECT_EQ(files, roots.size());
    // The bound is loose on purpose: it leaves room for threads and files being read, yet lies far
    // below one descriptor for each of the 1000 folders.
    EXPECT_LT(most, 100u);
}

// A list without end, as `yes x.c` gives: read only as far as the output
// nears, in its order, until the taker stops.
TEST_F(OrderedWalkTest, AnEndlessListIsReadOnlyAWindowAheadOfTheOutput)
{
    const std::string folder = fs::path(other_).parent_path().string();
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        std::size_t read = 0;
        const WalkRoots endless = [&](WalkRoot& root) {
            const std::size_t n = read++;
            // The place's number decides its kind, so the taker can tell from the number of an
            // item alone what it should be. Notes also carry the number as text, which shows up a
            // shift by a multiple of three.
            switch (n % 3) {
            case 0: root = {WalkRoot::Kind::File, named_}; break;
            case 1: root = {WalkRoot::Kind::Note, "/nowhere", std::to_string(n)}; break;
            default: root = {WalkRoot::Kind::Folder, folder}; break;
            }
            return true;
        };
        WalkSettings settings;
        settings.jobs = jobs;
        settings.window = 256;
        std::size_t taken = 0;
        std::size_t mostAhead = 0;
        std::string misplaced;
        EXPECT_FALSE(WalkAndCount(
            endless, settings,
            [&](const WalkItem& item) {
                // Each place of the list gives one item here.
                const std::size_t n = taken++;
                // Places read but not yet handed out. This has to stay bounded, or a list without
                // end would fill the memory.
                mostAhead = std::max(mostAhead, read - taken);
                const bool inPlace = n % 3 == 0   ? item.path == named_
                                     : n % 3 == 1 ? item.piece == std::to_string(n)
                                                  : item.path == other_;
                // Keeps the first mismatch alone; after one slip the following items would be
                // wrong as well.
                if (!inPlace && misplaced.empty()) misplaced = std::to_string(n) + ": " + item.path;
                return taken < 60000;
            },
            [](std::size_t, std::size_t) {}));
        EXPECT_EQ(taken, 60000u);
        EXPECT_EQ(misplaced, "");
        // Twice the window, here 512 places, is the most the walk may run ahead, however long the
        // list.
        EXPECT_LT(mostAhead, 2 * settings.window);
    }
}

TEST_F(OrderedWalkTest, EndsWhenTheTakerStops)
{
    for (const unsigned jobs : {1u, 8u}) {
        WalkSettings settings;
        settings.jobs = jobs;
        settings.window = 3;
        int taken = 0;
        // The fifth call answers false. The count must then be exactly 5: with several threads at
        // work, finished items may be waiting, and none of them may still be handed out.
        EXPECT_FALSE(WalkAndCount(
            ListOf(Roots()), settings, [&](const WalkItem&) { return ++taken < 5; }, [](std::size_t, std::size_t) {}));
        EXPECT_EQ(taken, 5);
    }
}

constexpr uid_t kOtherUser = 65534;  // nobody, and its group nogroup

// Folders no one may list, met by several threads at once, each told at its
// place. As root, the walks run in a child that has become another user.
TEST_F(OrderedWalkTest, UnreadableFoldersAreToldInOrderWhileTheWalkGoesOn)
{
    for (const char* locked : {"wide", "deep/d0/d1", "sub", "a"}) {
        ASSERT_EQ(::chmod((folder_.Path() + "/" + locked).c_str(), 0), 0);
    }
    // The other user has to pass through the top folder to meet the locked ones; without this the
    // walk would already fail there.
    fs::permissions(folder_.Path(), fs::perms::all, fs::perm_options::add);
    // Gives its verdict as a bool and prints differences, because an EXPECT that fails in a forked
    // child would not reach the parent's test result. The expected text is worked out in here too,
    // since it depends on which user is reading.
    const auto check = [&](std::FILE* out) {
        const std::string expected = WalkedInTurn(Roots(), true);
        // Makes sure the folders really were locked for this user. Otherwise two walks that read
        // everything would agree and the test would pass without testing anything.
        bool same = std::count(expected.begin(), expected.end(), '\n') > 0 &&
                    expected.find("/wide 0 0 0 0 0 " + std::to_string(EACCES)) != std::string::npos;
        for (const unsigned jobs : {1u, 4u, 15u}) {
            WalkSettings settings;
            settings.jobs = jobs;
            const std::string walked = Walked(Roots(), settings);
            if (walked != expected) std::fprintf(out, "%u jobs:\n%s\nexpected:\n%s\n", jobs, walked.c_str(), expected.c_str());
            same = same && walked == expected;
        }
        return same;
    };
    // Root may list a folder whatever its mode, so as root the check would never meet EACCES.
    if (geteuid() != 0) {
        EXPECT_TRUE(check(stderr));
    } else {
        const pid_t child = fork();
        if (child == 0) {
            // The groups go first: once the user id is given up, the process may no longer change
            // them. Real, effective and saved ids are set together so that no way back to root
            // remains.
            const bool became = setgroups(0, nullptr) == 0 && setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                                setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
            // _exit runs no destructors or exit handlers, so the child leaves the fixture and the
            // test program's own ending to the parent. A failed change of user also ends in 1 and
            // fails the test.
            _exit(became && check(stderr) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Gives the modes back, as without them an ordinary user could not empty these folders.
    for (const char* locked : {"wide", "deep/d0/d1", "sub", "a"}) {
        ::chmod((folder_.Path() + "/" + locked).c_str(), 0755);
    }
}

}  // namespace
}  // namespace ruvo
