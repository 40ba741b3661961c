// The network layers: packing and unpacking a frame of typical messages, and
// one message's round trip over loopback through the TCP transport.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "net/messages/MessageCodec.h"
#include "net/messages/Messages.h"
#include "net/transport/TcpClient.h"
#include "net/transport/TcpServer.h"
#include "net/transport/WakeSignal.h"

namespace hexalume::net {
namespace {

// Longest sleep between two polls when no wake-up comes.
constexpr std::chrono::milliseconds kWaitStep{100};

// What a host's flush carries around a turn: the refills, the move, the
// clock, the activation, a ping and a chat line.
MessageQueue TypicalMessages() {
    // Twenty messages in all, as the benchmark names say: 6 refills, 5 up to the first chat line,
    // a move and a clock, 3 refills, then 4 closing ones.
    MessageQueue queue;
    for (int slot = 0; slot < 6; ++slot) {
        // The two values run against each other within 3 to 8: slot 0 gives 3 and 8, slot 5 gives
        // 8 and 3.
        queue.push_back(std::make_unique<MPFillRackEvent>(1, slot, 3 + slot % 6, 8 - slot % 6));
    }
    queue.push_back(std::make_unique<MPMoveEvent>(0, 2, 97, 4));
    queue.push_back(std::make_unique<MPCurrentTimeLimitEvent>(0, 117));
    queue.push_back(std::make_unique<MPEnableNextPlayerEvent>());
    queue.push_back(
        std::make_unique<MPPingEvent>(42.0f, std::array<std::uint16_t, 4>{0, 1000, 2000, 1000}));
    queue.push_back(std::make_unique<MPIngameChatEvent>(-1, "nice move"));
    queue.push_back(std::make_unique<MPMoveEvent>(1, 0, 98, 1));
    queue.push_back(std::make_unique<MPCurrentTimeLimitEvent>(1, 88));
    for (int slot = 0; slot < 3; ++slot) {
        queue.push_back(std::make_unique<MPFillRackEvent>(2, slot, 5, 6));
    }
    queue.push_back(std::make_unique<MPSetActivePlayerEvent>(2));
    queue.push_back(std::make_unique<MPEnableNextPlayerEvent>());
    queue.push_back(std::make_unique<MPChatEvent>("Host", "good game"));
    queue.push_back(std::make_unique<MPTimeLimitOutEvent>());
    return queue;
}

// Counts messages of whatever type without reading their contents, so the decode benchmark adds
// almost no handler work of its own. The total also gives DoNotOptimize a result that depends on
// the dispatch.
class CountingHandler : public MessageHandler {
  public:
    int count = 0;
    void On(const MPSetClientIdEvent&) override { ++count; }
    void On(const MPPingEvent&) override { ++count; }
    void On(const MPAckPingEvent&) override { ++count; }
    void On(const MPStartMatchEvent&) override { ++count; }
    void On(const MPMatchFinishedEvent&) override { ++count; }
    void On(const MPHelloEvent&) override { ++count; }
    void On(const MPDisconnectionReasonEvent&) override { ++count; }
    void On(const MPReportChatEvent&) override { ++count; }
    void On(const MPChatEvent&) override { ++count; }
    void On(const MPReportIngameChatEvent&) override { ++count; }
    void On(const MPIngameChatEvent&) override { ++count; }
    void On(const MPOnPlayerDisconnectedEvent&) override { ++count; }
    void On(const MPPlayerInfoEvent&) override { ++count; }
    void On(const MPMoveEvent&) override { ++count; }
    void On(const MPFillRackEvent&) override { ++count; }
    void On(const MPReportMoveEvent&) override { ++count; }
    void On(const MPReportExchangeEvent&) override { ++count; }
    void On(const MPSetActivePlayerEvent&) override { ++count; }
    void On(const MPEnableNextPlayerEvent&) override { ++count; }
    void On(const MPTimeLimitOutEvent&) override { ++count; }
    void On(const MPReportTimeLimitOutEvent&) override { ++count; }
    void On(const MPCurrentTimeLimitEvent&) override { ++count; }
};

void BM_EncodeFrameOfTwentyMessages(benchmark::State& state) {
    const MessageQueue messages = TypicalMessages();
    for (auto _ : state) {
        // A new stream for each frame, so its setup and growth are part of the measured time.
        MessageStream stream;
        for (const auto& message : messages) {
            PackMessage(*message, stream);
        }
        benchmark::DoNotOptimize(stream.Bits().Bytes().data());
    }
    // Items are messages, not frames: each iteration adds twenty.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(messages.size()));
}
BENCHMARK(BM_EncodeFrameOfTwentyMessages);

void BM_DecodeFrameOfTwentyMessages(benchmark::State& state) {
    MessageQueue messages = TypicalMessages();
    // Taken before PackMessages gets the queue, so the item total does not depend on what packing
    // leaves in it.
    const auto count = static_cast<std::int64_t>(messages.size());
    MessageStream stream;
    PackMessages(messages, stream);
    state.counters["frame_bytes"] = static_cast<double>(stream.Bits().Bytes().size());
    for (auto _ : state) {
        CountingHandler handler;
        UnpackFrame(stream.Bits(), FrameOrigin::Host, -1, handler);
        benchmark::DoNotOptimize(handler.count);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DecodeFrameOfTwentyMessages);

// Sends each frame back on the accepted connection. The pointer is borrowed from the server: it is
// set on accept and cleared on disconnect, and OnData relies on it being set.
class EchoServer : public ServerListener, public ConnectionListener {
  public:
    TcpConnection* connection = nullptr;
    void OnAccept(TcpConnection& accepted) override {
        connection = &accepted;
        // The server listener only learns of the accept; frames reach OnData because the object
        // also registers itself with the connection.
        accepted.SetListener(this);
    }
    void OnDisconnect(TcpConnection&) override { connection = nullptr; }
    void OnData(BitStream& frame, std::uint32_t) override { connection->Send(frame); }
};

// The benchmark loop watches these two fields: connected takes the outcome of the attempt, and
// received grows by one per echoed frame.
class CountingClient : public ClientListener {
  public:
    bool connected = false;
    int received = 0;
    void OnConnect(bool ok) override { connected = ok; }
    void OnData(BitStream&, std::uint32_t) override { ++received; }
    void OnLost() override {}
};

// One MPMoveEvent from client to server and back. Arg 0: both sides poll in
// a tight loop; arg 1: the thread sleeps until a worker's wake-up, as the
// game does.
void BM_LoopbackRoundTrip(benchmark::State& state) {
    const bool sleepUntilWoken = state.range(0) == 1;
    // The signal and both listeners are declared before the server or client that points to them,
    // so they are destroyed after it.
    WakeSignal wake;
    EchoServer echo;
    TcpServer server;
    server.SetWakeUp(wake.Callback());
    CountingClient counter;
    TcpClient client;
    client.SetWakeUp(wake.Callback());
    // Port 0 lets the system pick a free port. Listen has to succeed first, because only then does
    // server.Port() give the client a port to connect to.
    if (!server.Listen(0, &echo, false, 0, "127.0.0.1") ||
        !client.Connect("127.0.0.1", server.Port(), &counter)) {
        state.SkipWithError("no loopback connection");
        return;
    }
    std::uint64_t seen = 0;
    // Both ends must be ready: the client's connect and the server's accept are reported by
    // separate polls, in either order.
    while (!counter.connected || echo.connection == nullptr) {
        server.Poll();
        client.Poll();
        seen = wake.WaitPast(seen, kWaitStep);
    }
    MessageStream stream;
    PackMessage(MPMoveEvent(0, 2, 97, 4), stream);
    for (auto _ : state) {
        // Only one message is under way at a time, so any rise above this count is the answer to
        // the Send below.
        const int before = counter.received;
        client.Send(stream.Bits());
        while (counter.received == before) {
            server.Poll();
            client.Poll();
            // The count is checked again because the poll just above may have delivered the echo.
            // Sleeping then could add up to kWaitStep, 100 ms, to a round trip that is already
            // complete.
            if (sleepUntilWoken && counter.received == before) {
                seen = wake.WaitPast(seen, kWaitStep);
            }
        }
    }
    client.Close();
    server.Close();
}
// Wall-clock time is used because a sleeping thread uses no processor time, which would make the
// arg 1 case look far too fast.
BENCHMARK(BM_LoopbackRoundTrip)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
}  // namespace hexalume::net
