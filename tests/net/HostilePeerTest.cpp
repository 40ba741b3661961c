#include <gtest/gtest.h>

#include <random>

#include "TransportTestSupport.h"

namespace hexalume::net {
namespace {

using namespace testing;

// What the server does with peers that do not play by the rules; in every
// case an honest peer on the same server keeps being served and closing the
// server returns.
class HostilePeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.SetWakeUp(waker.Callback());
        ASSERT_TRUE(server.Listen(0, &recorder, false, 0, "127.0.0.1"));
    }

    bool PollUntil(const std::function<bool()>& done) {
        return testing::PollUntil(
            waker, [&] { server.Poll(); }, done);
    }

    RawPeer Join() {
        RawPeer peer;
        EXPECT_TRUE(peer.Connect(server.Port()));
        const int accepted = recorder.Count("accept");
        EXPECT_TRUE(PollUntil([&] { return recorder.Count("accept") > accepted; }));
        return peer;
    }

    // The honest peer's frame arrives whole.
    void ExpectHonestPeerServed(RawPeer& honest) {
        const std::size_t before = recorder.frames.size();
        honest.Send(FrameBytes(0, 16, {0xC0, 0xDE}));
        ASSERT_TRUE(PollUntil([&] {
            return recorder.frames.size() > before &&
                   recorder.frames.back() == BitStream::FromBytes({0xC0, 0xDE}, 16);
        }));
    }

    WakeSignal waker;
    ServerRecorder recorder;
    TcpServer server;
};

TEST_F(HostilePeerTest, GarbageBytesEndInFramesOrAClosedConnection) {
    // Random bytes read as headers: most announce more than the limit and end
    // the connection; whatever frames they form are handed on as frames (the
    // message layer judges their content).
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        RawPeer hostile = Join();
        std::vector<std::uint8_t> garbage(4096);
        for (auto& byte : garbage) {
            byte = static_cast<std::uint8_t>(random());
        }
        hostile.Send(garbage);
        hostile.Close();
    }
    ASSERT_TRUE(PollUntil([&] { return recorder.Count("disconnect") == 20; }));
    RawPeer honest = Join();
    ExpectHonestPeerServed(honest);
}

TEST_F(HostilePeerTest, AHeaderFollowedBySilenceBlocksNothing) {
    RawPeer silent = Join();
    RawPeer honest = Join();
    silent.Send(FrameBytes(0, 8000, std::vector<std::uint8_t>(10, 1)));
    ExpectHonestPeerServed(honest);
    EXPECT_EQ(recorder.frames.size(), 1u);
    // The owner's silence rule closes it; the close does not wait for the
    // missing bytes.
    recorder.open.at(0)->Close();
    ASSERT_TRUE(PollUntil([&] { return recorder.Count("disconnect") == 1; }));
    EXPECT_TRUE(silent.WaitForEnd());
    server.Close();
    EXPECT_EQ(recorder.Count("disconnect"), 2);
}

TEST_F(HostilePeerTest, APeerVanishingMidFrameDeliversNothingOfIt) {
    RawPeer vanishing = Join();
    vanishing.Send(FrameBytes(0, 8, {1}));
    auto partial = FrameBytes(1, 800, std::vector<std::uint8_t>(40, 2));
    vanishing.Send(partial);  // 40 of 100 payload bytes
    vanishing.Close();
    ASSERT_TRUE(PollUntil([&] { return recorder.Count("disconnect") == 1; }));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"accept", "data 0:8", "disconnect"}));
}

TEST_F(HostilePeerTest, APeerThatNeverReadsCannotHoldTheCloseForever) {
    RawPeer deaf = Join();
    // Far more than the socket buffers hold: the writes stall until the
    // close gives up on them.
    for (int i = 0; i < 64; ++i) {
        recorder.open.at(0)->Send(Counting(500000));
    }
    EXPECT_GT(recorder.open.at(0)->PendingBytes(), 0u);  // far more than the buffers hold
    server.Close();
    EXPECT_EQ(recorder.Count("disconnect"), 1);
}

TEST_F(HostilePeerTest, AFloodOfConnectionsIsTurnedAwayAndTheServerStaysUsable) {
    // The owner refuses every newcomer at once, as a full lobby does.
    recorder.onAccept = [](TcpConnection& connection) {
        connection.Send(Counting(4));
        connection.Close();
    };
    constexpr int kFlood = 300;
    std::vector<RawPeer> flood;
    for (int i = 0; i < kFlood; ++i) {
        RawPeer peer;
        if (peer.Connect(server.Port())) {
            flood.push_back(std::move(peer));
        }
    }
    ASSERT_GT(flood.size(), 100u);
    ASSERT_TRUE(
        PollUntil([&] { return recorder.Count("accept") == static_cast<int>(flood.size()); }));
    for (RawPeer& peer : flood) {
        EXPECT_EQ(peer.Receive(12), FrameBytes(0, 32, {0, 1, 2, 3}));
        peer.Close();
    }
    ASSERT_TRUE(PollUntil([&] { return server.ConnectionCount() == 0; }));

    recorder.onAccept = nullptr;
    TcpClient client;
    ClientRecorder clientSide;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), &clientSide));
    ASSERT_TRUE(testing::PollUntil(
        waker,
        [&] {
            server.Poll();
            client.Poll();
        },
        [&] { return !clientSide.log.empty() && server.ConnectionCount() == 1; }));
    EXPECT_EQ(clientSide.log, std::vector<std::string>{"connected"});
}

}  // namespace
}  // namespace hexalume::net
