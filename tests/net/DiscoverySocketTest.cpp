#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "net/discovery/Announcement.h"
#include "net/discovery/Datagram.h"
#include "net/discovery/DiscoverySocket.h"
#include "support/ScriptedRandom.h"

namespace hexalume::net {
namespace {

constexpr const char* kLoopbackBroadcast = "127.255.255.255";

// A plain UDP socket on 127.0.0.1 for sending and reading raw datagrams.
class RawUdp {
  public:
    RawUdp() {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~RawUdp() { ::close(m_fd); }
    std::uint16_t Port() const { return m_port; }

    void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address),
                 sizeof address);
    }

    // The next datagram, or nothing within the bound; `fromPort` gets the
    // sender's port.
    std::vector<std::uint8_t> Receive(std::uint16_t* fromPort = nullptr) {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, 20000) <= 0) {
            return {};
        }
        std::vector<std::uint8_t> bytes(4096);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got = ::recvfrom(m_fd, bytes.data(), bytes.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &length);
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        if (fromPort) {
            *fromPort = ntohs(from.sin_port);
        }
        return bytes;
    }

  private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

class Recorder : public DiscoveryListener {
  public:
    std::vector<std::string> queries;
    std::vector<PropertySet> answers;
    std::vector<std::string> answerAddresses;
    std::vector<PropertySet> reply;

    void OnQuery(const std::string& address, const PropertySet& query,
                 std::vector<PropertySet>& out) override {
        queries.push_back(address + " " + query.ToText());
        out = reply;
    }
    void OnAnswer(const std::string& address, const PropertySet& answer, float seconds) override {
        EXPECT_GE(seconds, 0.0f);
        answers.push_back(answer);
        answerAddresses.push_back(address);
    }
};

// Polls until the condition holds; UDP on loopback arrives at once, the
// bound only keeps a broken build from hanging.
bool PollUntil(const std::vector<DiscoverySocket*>& sockets, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        for (DiscoverySocket* socket : sockets) {
            socket->Poll();
        }
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Polls a few more rounds to show that nothing more arrives.
void Drain(const std::vector<DiscoverySocket*>& sockets) {
    for (int i = 0; i < 20; ++i) {
        for (DiscoverySocket* socket : sockets) {
            socket->Poll();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class DiscoverySocketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lobby.seats[0] = {0, 0, "Host"};
        lobby.occupied = 1;
        lobby.serverName = "Loopback";
        hostSide.reply = {BuildAnnouncement(lobby)};
        // Bound to every local address so the loopback broadcast reaches it;
        // every datagram of the test still goes to 127.x addresses only.
        ASSERT_TRUE(host.Open(0, &hostSide)) << host.LastError();
        ASSERT_TRUE(host.StartAnswering()) << host.LastError();
        ASSERT_TRUE(searcher.Open(0, &searcherSide, false, "127.0.0.1")) << searcher.LastError();
    }

    Announcement lobby;
    Random hostRandom{1};
    testing::ScriptedRandom searcherRandom{{40000, 5, 32767 + 9}};
    Recorder hostSide;
    Recorder searcherSide;
    DiscoverySocket host{hostRandom};
    DiscoverySocket searcher{searcherRandom};
};

TEST_F(DiscoverySocketTest, ABroadcastQueryIsAnsweredWithTheAnnouncement) {
    ASSERT_TRUE(searcher.SendQuery(host.Port(), GameQuery(), kLoopbackBroadcast))
        << searcher.LastError();
    ASSERT_TRUE(PollUntil({&host, &searcher}, [&] { return !searcherSide.answers.empty(); }));
    EXPECT_EQ(hostSide.queries, std::vector<std::string>{"127.0.0.1 game=HL1"});
    EXPECT_EQ(ReadAnnouncement(searcherSide.answers[0]), lobby);
    EXPECT_EQ(searcherSide.answerAddresses[0], "127.0.0.1");
}

TEST_F(DiscoverySocketTest, QueryIdentifiersComeFromTheGivenGenerator) {
    RawUdp fakeHost;
    ASSERT_TRUE(searcher.SendQuery(fakeHost.Port(), GameQuery(), "127.0.0.1"));
    EXPECT_EQ(searcher.LastQueryId(), 40000 % 32768);
    EXPECT_EQ(fakeHost.Receive(), EncodeDatagram(40000 % 32768, false, "game=HL1"));
    ASSERT_TRUE(searcher.SendQuery(fakeHost.Port(), GameQuery(), "127.0.0.1", true));
    EXPECT_EQ(fakeHost.Receive(), EncodeDatagram(40000 % 32768, false, "game=HL1"));
    EXPECT_EQ(searcherRandom.Draws(), 1u);
}

TEST_F(DiscoverySocketTest, AnAnswerToAnOlderQueryIsIgnored) {
    ASSERT_TRUE(searcher.SendQuery(host.Port(), GameQuery(), "127.0.0.1"));  // id 7232
    ASSERT_TRUE(searcher.SendQuery(host.Port(), GameQuery(), "127.0.0.1"));  // id 5
    ASSERT_TRUE(PollUntil({&host, &searcher}, [&] { return hostSide.queries.size() == 2; }));
    Drain({&host, &searcher});
    // The host answered both; only the answer to the newest query counts.
    EXPECT_EQ(searcherSide.answers.size(), 1u);

    // The same with answers made by hand, the old one arriving last.
    RawUdp fakeHost;
    ASSERT_TRUE(searcher.SendQuery(fakeHost.Port(), GameQuery(), "127.0.0.1"));  // id 8
    std::uint16_t askingPort = 0;
    EXPECT_EQ(fakeHost.Receive(&askingPort), EncodeDatagram(8, false, "game=HL1"));
    fakeHost.SendTo(askingPort, EncodeDatagram(8, true, "server_name=new"));
    fakeHost.SendTo(askingPort, EncodeDatagram(5, true, "server_name=old"));
    ASSERT_TRUE(PollUntil({&searcher}, [&] { return searcherSide.answers.size() == 2; }));
    Drain({&searcher});
    ASSERT_EQ(searcherSide.answers.size(), 2u);
    EXPECT_EQ(searcherSide.answers[1].ToText(), "server_name=new");
}

// Two copies on one machine with the same discovery port, one hosting and
// one searching: a query sent to this machine's address reaches the host,
// whichever of them opened last, and each searcher hears its own answer.
TEST_F(DiscoverySocketTest, ASearchingCopyTakesNoQueryMeantForTheHost) {
    testing::ScriptedRandom secondRandom{{1234}};
    Recorder secondSide;
    DiscoverySocket second(secondRandom);
    ASSERT_TRUE(second.Open(host.Port(), &secondSide, false, "127.0.0.1"));
    EXPECT_FALSE(second.IsAnswering());
    EXPECT_EQ(second.Port(), 0) << "a searching copy holds no discovery port";
    RawUdp raw;
    raw.SendTo(host.Port(), EncodeDatagram(3, false, "game=HL1"));
    ASSERT_TRUE(searcher.SendQuery(host.Port(), GameQuery(), "127.0.0.1"));
    ASSERT_TRUE(second.SendQuery(host.Port(), GameQuery(), "127.0.0.1"));
    ASSERT_TRUE(PollUntil({&host, &searcher, &second}, [&] {
        return hostSide.queries.size() == 3 && searcherSide.answers.size() == 1 &&
               secondSide.answers.size() == 1;
    }));
    Drain({&host, &searcher, &second});
    EXPECT_EQ(searcherSide.answers.size(), 1u);
    EXPECT_EQ(secondSide.answers.size(), 1u);
    EXPECT_EQ(raw.Receive().size(), 4u + BuildAnnouncement(lobby).ToText().size());
    EXPECT_TRUE(searcherSide.queries.empty());
    EXPECT_TRUE(secondSide.queries.empty());

    // Once it hosts, it shares the port; when it stops, it lets go of it.
    ASSERT_TRUE(second.StartAnswering()) << second.LastError();
    EXPECT_EQ(second.Port(), host.Port());
    second.StopAnswering();
    EXPECT_EQ(second.Port(), 0);
    raw.SendTo(host.Port(), EncodeDatagram(4, false, "game=HL1"));
    ASSERT_TRUE(PollUntil({&host, &second}, [&] { return hostSide.queries.size() == 4; }));
    EXPECT_TRUE(secondSide.queries.empty());
}

// Sockets on ports of the system's choice never share one, however many
// there are (tests and copies run side by side on one machine).
TEST_F(DiscoverySocketTest, PortsOfTheSystemsChoiceAreNeverShared) {
    Random random(9);
    Recorder side;
    std::vector<std::unique_ptr<DiscoverySocket>> sockets;
    std::set<std::uint16_t> ports{host.Port()};
    for (int i = 0; i < 300; ++i) {
        sockets.push_back(std::make_unique<DiscoverySocket>(random));
        ASSERT_TRUE(sockets.back()->Open(0, &side, false, "127.0.0.1"));
        ASSERT_TRUE(sockets.back()->StartAnswering());
        EXPECT_TRUE(ports.insert(sockets.back()->Port()).second)
            << "port " << sockets.back()->Port() << " handed out twice";
    }
}

TEST_F(DiscoverySocketTest, DatagramsShorterOrLongerThanAnnouncedAreDropped) {
    RawUdp raw;
    auto query = EncodeDatagram(3, false, "game=HL1");
    const std::vector<std::uint8_t> shorter(query.begin(), query.end() - 1);
    auto longer = query;
    longer.push_back('!');
    raw.SendTo(host.Port(), shorter);
    raw.SendTo(host.Port(), longer);
    raw.SendTo(host.Port(), query);
    ASSERT_TRUE(PollUntil({&host}, [&] { return !hostSide.queries.empty(); }));
    Drain({&host});
    EXPECT_EQ(hostSide.queries.size(), 1u);
    // The one valid query was answered to the raw socket with its identifier.
    const auto answer = raw.Receive();
    ASSERT_GE(answer.size(), 4u);
    EXPECT_EQ(answer[0] << 8 | answer[1], 3);
    EXPECT_EQ((answer[2] << 8 | answer[3]) & 0x8000, 0x8000);
}

TEST_F(DiscoverySocketTest, EachSocketTakesOnlyItsKindOfDatagram) {
    ASSERT_TRUE(searcher.StartAnswering());
    RawUdp raw;
    ASSERT_TRUE(searcher.SendQuery(raw.Port(), GameQuery(), "127.0.0.1"));  // id 7232
    std::uint16_t askingPort = 0;
    ASSERT_EQ(raw.Receive(&askingPort).size(), 12u);
    ASSERT_NE(askingPort, searcher.Port());
    const auto answer = EncodeDatagram(7232, true, "server_name=x");
    const auto query = EncodeDatagram(1, false, "game=HL1");

    // An answer on the discovery port and a query on the asking port are
    // not for them...
    raw.SendTo(searcher.Port(), answer);
    raw.SendTo(askingPort, query);
    Drain({&searcher});
    EXPECT_TRUE(searcherSide.answers.empty());
    EXPECT_TRUE(searcherSide.queries.empty());
    // ...the other way round they are.
    raw.SendTo(askingPort, answer);
    raw.SendTo(searcher.Port(), query);
    ASSERT_TRUE(PollUntil({&searcher}, [&] {
        return searcherSide.answers.size() == 1 && searcherSide.queries.size() == 1;
    }));
}

TEST_F(DiscoverySocketTest, DatagramsOfAnyLengthAreDroppedWithoutHarm) {
    ASSERT_TRUE(searcher.StartAnswering());
    RawUdp raw;
    std::mt19937 random(3);
    for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 100u, 2051u, 2052u, 2053u, 4000u}) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        raw.SendTo(host.Port(), bytes);
        raw.SendTo(searcher.Port(), bytes);
    }
    // A correct query still gets through afterwards.
    raw.SendTo(host.Port(), EncodeDatagram(1, false, "game=HL1"));
    ASSERT_TRUE(PollUntil({&host, &searcher}, [&] { return !hostSide.queries.empty(); }));
    Drain({&host, &searcher});
    EXPECT_EQ(hostSide.queries.size(), 1u);
    EXPECT_TRUE(searcherSide.answers.empty());
}

TEST_F(DiscoverySocketTest, QueriesToNoAddressOrTooLongAreRefused) {
    EXPECT_FALSE(searcher.SendQuery(host.Port(), GameQuery(), "1.2.3"));
    EXPECT_FALSE(searcher.SendQuery(host.Port(), GameQuery(), "4294967295"));
    PropertySet big;
    big.Set("k", std::string(2046, 'v'));
    EXPECT_FALSE(searcher.SendQuery(host.Port(), big, "127.0.0.1"));
    EXPECT_FALSE(searcher.SendQuery(host.Port(), PropertySet(), "127.0.0.1"));
    DiscoverySocket closed(hostRandom);
    EXPECT_FALSE(closed.SendQuery(host.Port(), GameQuery(), "127.0.0.1"));
}

}  // namespace
}  // namespace hexalume::net
