/*
 * Runs both ends of the channel over a temporary folder, with the listener on the test's thread
 * and, for the large message, the sender on a second one. The other tests check that no channel
 * comes up in a folder with loose permissions or without a folder.
 */
#include "ui/instance_channel.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

constexpr std::size_t kLimit = 2 * 1024 * 1024;

TEST(InstanceChannelTest, AWholeMessageArrivesAndOneOverTheLimitNever)
{
    test::TempFolder runtime;
    // What a copy that crashed leaves behind.
    runtime.Write("RuvoHandOver", "");
    LocalInstanceChannel running(runtime.Path());
    std::vector<std::string> received;
    running.Listen(kLimit, [&received](const std::string& message) { received.push_back(message); });

    // Larger than a socket's buffer, so it comes in many reads.
    std::string whole(kLimit, 'x');
    // Handled as a C string, a message with a zero byte in front would arrive empty.
    whole[0] = '\0';
    std::atomic<bool> done = false;
    bool wholeTaken = false;
    std::thread later([&] {
        LocalInstanceChannel channel(runtime.Path());
        // One byte over the limit and sent first, so the single message expected below has to be
        // the second one.
        channel.Send(std::string(kLimit + 1, 'y'));
        wholeTaken = channel.Send(whole);
        done = true;
    });
    // Events are processed here so that the listening end can work while the other thread sends.
    QDeadlineTimer deadline(std::chrono::seconds(30));
    while ((!done || received.empty()) && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
    later.join();

    EXPECT_TRUE(wholeTaken);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0] == whole) << "received " << received[0].size() << " bytes";
}

TEST(InstanceChannelTest, AFolderOthersCanEnterIsNotUsed)
{
    // Group read and enter, others read and enter, others enter only: each alone is enough for a
    // refusal, although the owner keeps full rights.
    for (const mode_t mode : {0750, 0705, 0701}) {
        test::TempFolder runtime;
        ASSERT_EQ(chmod(runtime.Path().c_str(), mode), 0);
        LocalInstanceChannel running(runtime.Path());
        running.Listen(kLimit, [](const std::string&) { ADD_FAILURE() << "listened in an open folder"; });
        EXPECT_FALSE(std::filesystem::exists(runtime.Path() + "/RuvoHandOver")) << std::oct << mode;
        EXPECT_FALSE(LocalInstanceChannel(runtime.Path()).Send("x")) << std::oct << mode;
    }
}

TEST(InstanceChannelTest, NoSafeFolderMeansNoChannel)
{
    LocalInstanceChannel channel(std::nullopt);
    channel.Listen(kLimit, [](const std::string&) {});
    EXPECT_FALSE(channel.Send("x"));
}

}  // namespace
}  // namespace ruvo
