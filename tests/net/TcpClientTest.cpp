/*
 * Runs a TcpClient and a TcpServer against each other over loopback in one process and checks what
 * each side reports. Both wake the same signal, and the waits drive them by polling the server and
 * then the client until a condition on the recorders holds. The recorders turn callbacks into
 * ordered log lines, with "data 0:24" meaning sequence 0 and 24 bits, so a check covers order as
 * well as content. Where the server has to break the framing rules, a raw listening socket takes
 * its place.
 */
#include <gtest/gtest.h>

#include "TransportTestSupport.h"

namespace hexalume::net {
namespace {

using namespace testing;

class TcpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        client.SetWakeUp(waker.Callback());
        server.SetWakeUp(waker.Callback());
        // Port 0 lets the system pick a free port, so tests read server.Port() afterwards. The
        // false keeps the server from pinging by itself, and the 0 after it sets no connection
        // limit.
        ASSERT_TRUE(server.Listen(0, &serverSide, false, 0, "127.0.0.1"));
    }

    // Hides the free function of the same name, so the call inside has to stay qualified.
    bool PollUntil(const std::function<bool()>& done) {
        return testing::PollUntil(
            waker,
            [&] {
                server.Poll();
                client.Poll();
            },
            done);
    }

    // Waits for both ends, because the client may report the connection in an earlier or a later
    // round than the server reports the accept.
    bool ConnectAndAccept() {
        return client.Connect("127.0.0.1", server.Port(), &clientSide) && PollUntil([&] {
                   return !clientSide.log.empty() && serverSide.Count("accept") == 1;
               });
    }

    // Members are destroyed in reverse order: each endpoint goes before the recorder it reports
    // to, and the waker goes last because both endpoints were given its callback.
    WakeSignal waker;
    ServerRecorder serverSide;
    TcpServer server;
    ClientRecorder clientSide;
    TcpClient client;
};

TEST_F(TcpClientTest, SendWhileConnectingReturnsFalse) {
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), &clientSide));
    EXPECT_EQ(client.GetState(), TcpClient::State::Connecting);
    EXPECT_FALSE(client.Send(Counting(4)));
    EXPECT_FALSE(client.Connect("127.0.0.1", server.Port(), &clientSide));  // already busy
    ASSERT_TRUE(
        PollUntil([&] { return serverSide.Count("accept") == 1 && !clientSide.log.empty(); }));
    EXPECT_EQ(clientSide.log, std::vector<std::string>{"connected"});
    // Nothing of the refused send arrived.
    for (int i = 0; i < 3; ++i) {
        // A frame let through by mistake could still be on its way, so a few extra rounds give it
        // a chance to show up.
        server.Poll();
    }
    EXPECT_TRUE(serverSide.frames.empty());
}

TEST_F(TcpClientTest, FramesTravelBothWaysInOrder) {
    ASSERT_TRUE(ConnectAndAccept());
    EXPECT_EQ(client.GetState(), TcpClient::State::Connected);
    for (std::uint8_t i = 0; i < 5; ++i) {
        // Client frames are one byte long and server frames two, so a mix-up of directions would
        // fail the comparison below.
        ASSERT_TRUE(client.Send(Counting(1, i)));
        ASSERT_TRUE(serverSide.open.at(0)->Send(Counting(2, i)));
    }
    ASSERT_TRUE(
        PollUntil([&] { return serverSide.frames.size() == 5 && clientSide.frames.size() == 5; }));
    for (std::uint8_t i = 0; i < 5; ++i) {
        EXPECT_EQ(serverSide.frames[i], Counting(1, i));
        EXPECT_EQ(clientSide.frames[i], Counting(2, i));
    }
    const Addresses& ends = client.GetAddresses();
    EXPECT_EQ(ends.peerAddress, "127.0.0.1");
    EXPECT_EQ(ends.peerPort, server.Port());
    EXPECT_EQ(serverSide.open.at(0)->GetAddresses().peerPort, ends.localPort);
}

TEST_F(TcpClientTest, AReasonSentBeforeTheServerClosesArrivesBeforeTheEnd) {
    serverSide.onAccept = [](TcpConnection& connection) {
        connection.Send(Counting(3));
        connection.Close();
    };
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), &clientSide));
    // The log is empty at first, and back() on an empty vector is undefined, hence the check
    // before it.
    ASSERT_TRUE(
        PollUntil([&] { return !clientSide.log.empty() && clientSide.log.back() == "lost"; }));
    EXPECT_EQ(clientSide.log, (std::vector<std::string>{"connected", "data 0:24", "lost"}));
    EXPECT_EQ(client.GetState(), TcpClient::State::NotConnected);
    EXPECT_FALSE(client.Send(Counting(1)));
    ASSERT_TRUE(PollUntil([&] { return serverSide.Count("disconnect") == 1; }));
}

TEST_F(TcpClientTest, ClosingDeliversWhatWasReceivedThenReportsTheEndOnce) {
    ASSERT_TRUE(ConnectAndAccept());
    TcpConnection* connection = serverSide.open.at(0);
    // Only the client's worker wakes the test from here on: one wake-up per
    // frame it receives.
    const std::uint64_t seen = waker.Count();
    connection->Send(Counting(1, 1));
    connection->Send(Counting(1, 2));
    // Wait until both frames have been received, without polling the client.
    ASSERT_TRUE(testing::PollUntil(
        waker, [&] { server.Poll(); }, [&] { return waker.Count() >= seen + 2; }));
    client.Send(Counting(1, 3));
    // The client has not been polled since the frames came in, so Close itself has to hand over
    // both queued frames and then report the end before it returns.
    client.Close();
    EXPECT_EQ(clientSide.log,
              (std::vector<std::string>{"connected", "data 0:8", "data 1:8", "lost"}));
    client.Poll();
    client.Close();
    EXPECT_EQ(clientSide.log.size(), 4u);
    // The frame sent just before the close reached the server.
    ASSERT_TRUE(PollUntil([&] { return serverSide.Count("disconnect") == 1; }));
    EXPECT_EQ(serverSide.log, (std::vector<std::string>{"accept", "data 0:8", "disconnect"}));
}

TEST_F(TcpClientTest, ADetachedListenerHearsNothing) {
    ASSERT_TRUE(ConnectAndAccept());
    serverSide.open.at(0)->Send(Counting(1));
    // Has to come before Close, which would otherwise pass the listener any queued frame and the
    // final "lost", as the previous test shows.
    client.UnsetListener();
    client.Close();
    server.Close();
    EXPECT_EQ(clientSide.log, std::vector<std::string>{"connected"});
}

TEST_F(TcpClientTest, NothingListeningIsReportedAsAFailedConnect) {
    const std::uint16_t port = server.Port();
    server.Close();
    // Connect only starts the attempt, so it returns true even though nobody listens on the port
    // any more; the refusal arrives later through polling.
    ASSERT_TRUE(client.Connect("127.0.0.1", port, &clientSide));
    ASSERT_TRUE(PollUntil([&] { return !clientSide.log.empty(); }));
    EXPECT_EQ(clientSide.log, std::vector<std::string>{"failed"});
    EXPECT_EQ(client.GetState(), TcpClient::State::NotConnected);
    EXPECT_NE(client.LastError().find("connect"), std::string::npos);
    // The client can try again.
    ASSERT_TRUE(server.Listen(0, &serverSide, false, 0, "127.0.0.1"));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port(), &clientSide));
    EXPECT_TRUE(PollUntil([&] { return clientSide.log.size() == 2; }));
    EXPECT_EQ(clientSide.log.back(), "connected");
}

TEST_F(TcpClientTest, TextsThatAreNoAddressAreRefusedAtOnceAndNeverBroadcast) {
    for (const char* text :
         {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "01.2.3.4", "4294967295", "-1", "0.0.0.0",
          "255.255.255.255", "224.0.0.1", "a b", "host;x", "..", ".local", "127.0.0.1 "}) {
        EXPECT_FALSE(client.Connect(text, server.Port(), &clientSide)) << '"' << text << '"';
        EXPECT_EQ(client.GetState(), TcpClient::State::NotConnected);
        EXPECT_FALSE(client.LastError().empty());
    }
    EXPECT_FALSE(client.Connect("127.0.0.1", server.Port(), nullptr));
    client.Poll();
    EXPECT_TRUE(clientSide.log.empty());
}

TEST_F(TcpClientTest, ALocalNameIsResolved) {
    ASSERT_TRUE(client.Connect("localhost", server.Port(), &clientSide));
    ASSERT_TRUE(PollUntil([&] { return !clientSide.log.empty(); }));
    EXPECT_EQ(clientSide.log, std::vector<std::string>{"connected"});
}

TEST_F(TcpClientTest, AnOversizedHeaderFromTheServerEndsTheConnection) {
    RawListener raw;
    // The last argument limits a frame's payload to 64 bytes, which is 512 bits.
    ASSERT_TRUE(client.Connect("127.0.0.1", raw.Port(), &clientSide, false, 64));
    RawPeer serverEnd = raw.Accept();
    ASSERT_TRUE(PollUntil([&] { return !clientSide.log.empty(); }));
    serverEnd.Send(FrameBytes(0, 64 * 8, std::vector<std::uint8_t>(64, 1)));
    // Announces 513 bits, one over the limit, and sends no payload: the header alone must end the
    // connection, after the full-size frame before it was delivered.
    serverEnd.Send(FrameBytes(1, 64 * 8 + 1));
    ASSERT_TRUE(PollUntil([&] { return clientSide.log.back() == "lost"; }));
    EXPECT_EQ(clientSide.log, (std::vector<std::string>{"connected", "data 0:512", "lost"}));
    EXPECT_TRUE(serverEnd.WaitForEnd());
}

}  // namespace
}  // namespace hexalume::net
