/*
 * Checks TcpServer and its connections down to the bytes on the wire, mainly with raw sockets as
 * peers. A frame is an 8-byte header, sequence then bit count, both big-endian, followed by the
 * payload; a frame of zero bits is a control frame. Join connects a peer and polls until the
 * server has accepted it, after which the recorder holds the connection for sending and logs what
 * arrives. Frames reach the recorder when the test polls, while reading and writing on the sockets
 * go on between polls.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TransportTestSupport.h"

namespace hexalume::net {
namespace {

using namespace testing;

// Starts a server on a free loopback port before each test. Tests that need other listen options
// close it and listen again, and Join reads the port afresh each time.
class TcpServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.SetWakeUp(waker.Callback());
        ASSERT_TRUE(server.Listen(0, &recorder, false, 0, "127.0.0.1")) << server.LastError();
        ASSERT_NE(server.Port(), 0);
    }

    bool PollUntil(const std::function<bool()>& done) {
        return testing::PollUntil(
            waker, [&] { server.Poll(); }, done);
    }

    // A raw peer, accepted by the server.
    RawPeer Join() {
        RawPeer peer;
        EXPECT_TRUE(peer.Connect(server.Port()));
        // Relies on accepts being reported from Poll: the count is read after the connect but
        // before the next poll, so it cannot include this peer yet.
        const int accepted = recorder.Count("accept");
        EXPECT_TRUE(PollUntil([&] { return recorder.Count("accept") > accepted; }));
        return peer;
    }

    // The server is declared last and so destroyed first, while the recorder and the waker it
    // calls still exist.
    WakeSignal waker;
    ServerRecorder recorder;
    TcpServer server;
};

TEST_F(TcpServerTest, SplitHeadersAndPayloadsAreReassembled) {
    RawPeer peer = Join();
    const std::vector<std::uint8_t> payload{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // 75 bits take ten bytes, of which the last carries only three bits that count.
    const auto bytes = FrameBytes(0, 75, payload);
    // Segments of 1, 3, 5 and the rest: the header and the payload both split.
    std::size_t at = 0;
    // The frame has 18 bytes, so the pieces end at 1, 4, 9 and 18: the third completes the 8-byte
    // header and brings the first payload byte. The min cuts the 100 down to what is left.
    for (std::size_t piece : {1u, 3u, 5u, 100u}) {
        const std::size_t end = std::min(bytes.size(), at + piece);
        peer.Send({bytes.begin() + at, bytes.begin() + end});
        at = end;
        server.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // separate segments
    }
    ASSERT_TRUE(PollUntil([&] { return recorder.frames.size() == 1; }));
    EXPECT_EQ(recorder.log.back(), "data 0:75");
    EXPECT_EQ(recorder.frames[0], BitStream::FromBytes(payload, 75));
}

TEST_F(TcpServerTest, TwoFramesInOneSegmentAreTwoDeliveriesInOrder) {
    RawPeer peer = Join();
    auto bytes = FrameBytes(0, 8, {0xAA});
    const auto second = FrameBytes(1, 16, {0xBB, 0xCC});
    bytes.insert(bytes.end(), second.begin(), second.end());
    peer.Send(bytes);
    ASSERT_TRUE(PollUntil([&] { return recorder.frames.size() == 2; }));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"accept", "data 0:8", "data 1:16"}));
}

TEST_F(TcpServerTest, FramesAreDeliveredOnlyInsidePoll) {
    RawPeer peer = Join();
    // Read before the send, so that the wake-up for this frame is sure to raise the count above
    // it.
    const std::uint64_t seen = waker.Count();
    peer.Send(FrameBytes(0, 8, {1}));
    // The worker wakes the owner when the frame is queued...
    const auto end = std::chrono::steady_clock::now() + kGiveUp;
    while (waker.Count() == seen && std::chrono::steady_clock::now() < end) {
        // May return after kPollStep without any wake-up, so the loop checks the count again.
        waker.WaitPast(seen, kPollStep);
    }
    ASSERT_GT(waker.Count(), seen);
    // ...but nothing reaches the listener before the owner polls.
    EXPECT_TRUE(recorder.frames.empty());
    server.Poll();
    EXPECT_EQ(recorder.frames.size(), 1u);
}

TEST_F(TcpServerTest, APingIsAnsweredByAPongAndAPongStartsNothing) {
    RawPeer peer = Join();
    // An unsolicited pong first: an endpoint that does not ping by itself
    // must not answer it, so the first thing back is the pong for the ping.
    auto bytes = FrameBytes(0xFFFFFFFF, 0);
    const auto ping = FrameBytes(0, 0);
    bytes.insert(bytes.end(), ping.begin(), ping.end());
    peer.Send(bytes);
    EXPECT_EQ(peer.Receive(8), FrameBytes(0xFFFFFFFF, 0));
    // Control frames reach no listener and take no sequence number.
    TcpConnection* connection = recorder.open.at(0);
    ASSERT_TRUE(connection->Send(Counting(1)));
    EXPECT_EQ(peer.Receive(9), FrameBytes(0, 8, {0}));
    server.Poll();
    EXPECT_EQ(recorder.log, std::vector<std::string>{"accept"});
}

TEST_F(TcpServerTest, SentFramesCarryTheirSequenceAndExactBitCount) {
    RawPeer peer = Join();
    TcpConnection* connection = recorder.open.at(0);
    BitStream oneBit;
    oneBit.WriteBit(true);
    // On the wire a frame of zero bits would read as a control frame, so it must be refused as
    // data.
    EXPECT_FALSE(connection->Send(BitStream()));  // empty streams are not frames
    ASSERT_TRUE(connection->Send(oneBit));
    ASSERT_TRUE(connection->Send(Counting(3, 7)));
    // Bits fill a byte from the top, so a single set bit travels as 0x80. Sequence 0 here shows
    // that the refused empty stream used up no number.
    EXPECT_EQ(peer.Receive(9), FrameBytes(0, 1, {0x80}));
    EXPECT_EQ(peer.Receive(11), FrameBytes(1, 24, {7, 8, 9}));
    EXPECT_TRUE(PollUntil([&] { return connection->PendingBytes() == 0; }));
}

TEST_F(TcpServerTest, QueuedFramesThenExactlyOneEndReport) {
    RawPeer peer = Join();
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const auto frame = FrameBytes(i, 8, {static_cast<std::uint8_t>(i)});
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    peer.Send(bytes);
    // The end follows right behind the data, so the server may know of it while frames are still
    // queued; they have to be delivered first.
    peer.Close();
    ASSERT_TRUE(PollUntil([&] { return recorder.Count("disconnect") == 1; }));
    // Extra polls would bring out a second end report.
    for (int i = 0; i < 3; ++i) {
        server.Poll();
    }
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"accept", "data 0:8", "data 1:8", "data 2:8",
                                                      "disconnect"}));
    EXPECT_EQ(server.ConnectionCount(), 0u);
}

TEST_F(TcpServerTest, FramesSentJustBeforeCloseAreDelivered) {
    RawPeer peer = Join();
    TcpConnection* connection = recorder.open.at(0);
    // More than the socket buffers hold, so writes are still under way when
    // the close is asked for.
    constexpr int kFrames = 16;
    // Each frame is 500,000 bytes, or 4,000,000 bits, and stays below the default limit of 524,288
    // bytes. Sixteen of them make 8,000,000 bytes, and the peer reads none until after the close.
    const BitStream big = Counting(500000);
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(connection->Send(big));
    }
    connection->Close();
    EXPECT_FALSE(connection->Send(Counting(1)));  // nothing after close
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        // Nothing polls the server in this loop, so the remaining writes must go on without the
        // owner's help.
        ASSERT_EQ(peer.Receive(8 + 500000), FrameBytes(i, 4000000, big.Bytes())) << i;
    }
    EXPECT_TRUE(peer.WaitForEnd());
    peer.Close();
    EXPECT_TRUE(PollUntil([&] { return recorder.Count("disconnect") == 1; }));
}

TEST_F(TcpServerTest, AnOversizedHeaderClosesOnlyThatConnection) {
    // Set before Join, because the recorder passes the limit to a connection at the moment it is
    // accepted.
    recorder.limitBytes = 0;  // the default, 524288 bytes
    RawPeer hostile = Join();
    RawPeer honest = Join();
    // 524,288 bytes are 4,194,304 bits. No payload follows, so the header alone has to trigger the
    // close.
    hostile.Send(FrameBytes(0, 4194304 + 1));  // one bit over the limit
    EXPECT_TRUE(hostile.WaitForEnd());
    ASSERT_TRUE(PollUntil([&] { return recorder.Count("disconnect") == 1; }));

    // A frame of exactly the limit still passes on the other connection.
    std::vector<std::uint8_t> payload(524288, 0x5A);
    honest.Send(FrameBytes(0, 4194304, payload));
    ASSERT_TRUE(PollUntil([&] { return recorder.frames.size() == 1; }));
    EXPECT_EQ(recorder.frames[0].BitCount(), 4194304u);
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST_F(TcpServerTest, ASmallerLimitIsEnforcedPerConnection) {
    recorder.limitBytes = 16;
    RawPeer peer = Join();
    peer.Send(FrameBytes(0, 128, std::vector<std::uint8_t>(16, 1)));
    ASSERT_TRUE(PollUntil([&] { return recorder.frames.size() == 1; }));
    // 16 bytes hold 128 bits, so the frame before this one just fits and 129 bits is the first
    // size refused.
    peer.Send(FrameBytes(1, 129));
    EXPECT_TRUE(peer.WaitForEnd());
    EXPECT_TRUE(PollUntil([&] { return recorder.Count("disconnect") == 1; }));
}

TEST_F(TcpServerTest, ClosingReportsEveryConnectionBeforeItReturns) {
    std::vector<std::unique_ptr<TcpClient>> clients;
    std::vector<std::unique_ptr<ClientRecorder>> clientRecorders;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<TcpClient>());
        clientRecorders.push_back(std::make_unique<ClientRecorder>());
        ASSERT_TRUE(
            clients.back()->Connect("127.0.0.1", server.Port(), clientRecorders.back().get()));
    }
    ASSERT_TRUE(PollUntil([&] {
        for (auto& client : clients) {
            client->Poll();
        }
        return recorder.Count("accept") == 3;
    }));
    // No poll follows before the checks, so all three end reports must be made inside Close.
    server.Close();
    EXPECT_EQ(recorder.Count("disconnect"), 3);
    EXPECT_FALSE(server.IsOpen());
    EXPECT_EQ(server.ConnectionCount(), 0u);
    server.Close();  // a closed server does nothing
    EXPECT_EQ(recorder.Count("disconnect"), 3);
}

TEST_F(TcpServerTest, APortInUseIsRefusedWithTheFailingStep) {
    TcpServer second;
    ServerRecorder other;
    // The first server still holds this address and port, so the bind step fails and LastError has
    // to name it.
    EXPECT_FALSE(second.Listen(server.Port(), &other, false, 0, "127.0.0.1"));
    EXPECT_NE(second.LastError().find("bind"), std::string::npos) << second.LastError();
    EXPECT_FALSE(second.IsOpen());
    EXPECT_FALSE(second.Listen(0, &other, false, 0, "not an address"));
    EXPECT_TRUE(server.Listen(1, &other));  // an open server stays as it is
    EXPECT_NE(server.Port(), 1);
}

TEST_F(TcpServerTest, TheConnectionLimitLeavesFurtherPeersWaiting) {
    server.Close();
    ASSERT_TRUE(server.Listen(0, &recorder, false, 1, "127.0.0.1"));
    RawPeer first = Join();
    RawPeer second;
    // Succeeds although the server will not take the peer yet: the system completes the handshake
    // and keeps the connection in the listen backlog.
    ASSERT_TRUE(second.Connect(server.Port()));
    for (int i = 0; i < 5; ++i) {
        server.Poll();
    }
    EXPECT_EQ(recorder.Count("accept"), 1);
    // Ending the first connection frees the only slot, and the waiting peer is then accepted
    // without connecting again.
    first.Close();
    ASSERT_TRUE(PollUntil([&] { return recorder.Count("accept") == 2; }));
}

TEST_F(TcpServerTest, AServerThatPingsMeasuresTheRoundTrip) {
    server.Close();
    // The true makes the server ping its peers by itself; the fixture's server does not, so it is
    // replaced.
    ASSERT_TRUE(server.Listen(0, &recorder, true, 0, "127.0.0.1"));
    RawPeer peer = Join();
    EXPECT_EQ(peer.Receive(8), FrameBytes(0, 0));  // the first ping
    TcpConnection* connection = recorder.open.at(0);
    // The peer plays the answering side by hand: without this pong the server would have no round
    // trip to measure.
    peer.Send(FrameBytes(0xFFFFFFFF, 0));
    EXPECT_TRUE(PollUntil([&] { return connection->LastRoundTrip() > 0.0f; }));
    EXPECT_EQ(peer.Receive(8), FrameBytes(0, 0));  // the next one, after a pause
}

}  // namespace
}  // namespace hexalume::net
