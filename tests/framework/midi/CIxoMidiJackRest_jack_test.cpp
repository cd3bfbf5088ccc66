// The JACK backend while nothing happens: endpoints that refuse the link, and ports that come
// and go while ours open. The endpoint is a plain client of this process, which can refuse
// links by being inactive.
#include "CIxoMidiJack.h"
#include "CSynthDouble.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Records the reports and counts the setup changes.
class Sink : public CIxoMidiBackend::Sink {
public:
    void OnBackendPacket(const uint8_t*, size_t) override {}
    void OnBackendSetupChanged() override {
        std::lock_guard<std::mutex> g(lock);
        ++changes;
        changed.notify_all();
    }
    void OnBackendReconnected(bool input, const std::string& name) override {
        std::lock_guard<std::mutex> g(lock);
        reports.push_back((input ? "in " : "out ") + name);
        changed.notify_all();
    }
    void OnBackendMessage(const std::string&) override {}
    template <class Pred> bool WaitFor(Pred pred) {
        std::unique_lock<std::mutex> g(lock);
        return changed.wait_for(g, std::chrono::milliseconds(kGenerousWaitMs), pred);
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> reports;
    int changes = 0;
};

// A client with an "in" and an "out" port: a device that can refuse links.
class Endpoint {
public:
    explicit Endpoint(const std::string& name) {
        m_pClient = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
        if (!m_pClient)
            return;
        jack_port_register(m_pClient, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_port_register(m_pClient, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    }
    ~Endpoint() {
        if (m_pClient)
            jack_client_close(m_pClient);
    }
    bool Made() const { return m_pClient != nullptr; }
    std::string Name() const { return jack_get_client_name(m_pClient); }
    // An inactive client's ports are listed, but links to them are refused.
    bool Activate() { return jack_activate(m_pClient) == 0; }
    bool Deactivate() { return jack_deactivate(m_pClient) == 0; }
    jack_client_t* Client() { return m_pClient; }

private:
    jack_client_t* m_pClient = nullptr;
};

// For what no callback tells of (the receive thread's passes).
template <class Pred> bool Eventually(Pred pred) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kGenerousWaitMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string OwnName(const char* what) {
    return std::string("q7") + what + "-" + std::to_string(getpid());
}

TEST(MidiJackRest, AnEndpointThatRefusesIsTriedAgainAndReportedOnceWhenItTakesTheLink) {
    Endpoint device(OwnName("refuser"));
    ASSERT_TRUE(device.Made());
    ASSERT_TRUE(device.Activate());
    Sink sink;
    CIxoMidiJack jack;
    jack.SetRetryLimits(1, 4);
    ASSERT_TRUE(jack.OpenClient(EditorTestClientName().c_str(), &sink));
    const std::string name = device.Name();
    ASSERT_TRUE(jack.OpenOutput(IndexOf(jack.Destinations(), name + " - in")));
    ASSERT_TRUE(jack.OpenInput(IndexOf(jack.Sources(), name + " - out")));

    // Switched off: its ports stay listed, links to them are refused, and the receive thread
    // goes on trying by itself, with no setup change to wake it.
    ASSERT_TRUE(device.Deactivate());
    ASSERT_GE(IndexOf(jack.Destinations(), name + " - in"), 0);
    const uint64_t before = jack.ReconnectPasses();
    ASSERT_TRUE(Eventually([&] { return jack.ReconnectPasses() >= before + 4; }));
    {
        std::lock_guard<std::mutex> g(sink.lock);
        EXPECT_TRUE(sink.reports.empty());
    }

    ASSERT_TRUE(device.Activate());
    ASSERT_TRUE(sink.WaitFor([&] { return sink.reports.size() >= 2; }));
    // Later passes say nothing again.
    int changes = 0;
    {
        std::lock_guard<std::mutex> g(sink.lock);
        changes = sink.changes;
    }
    jack_port_t* spare =
        jack_port_register(device.Client(), "spare", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    ASSERT_NE(spare, nullptr);
    ASSERT_TRUE(sink.WaitFor([&] { return sink.changes > changes; }));
    jack_port_unregister(device.Client(), spare);
    jack.CloseClient();
    EXPECT_EQ(sink.reports,
              (std::vector<std::string>{"out " + name + " - in", "in " + name + " - out"}));
}

TEST(MidiJackRest, PortsOpenedWhilePortsComeAndGoReportNoReconnection) {
    Endpoint device(OwnName("busy"));
    ASSERT_TRUE(device.Made());
    ASSERT_TRUE(device.Activate());
    const std::string name = device.Name();
    // Setup changes all the while, so that some arrive just as our ports open.
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop) {
            jack_port_t* p = jack_port_register(device.Client(), "spare", JACK_DEFAULT_MIDI_TYPE,
                                                JackPortIsOutput, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (p)
                jack_port_unregister(device.Client(), p);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    Sink sink;
    for (int round = 0; round < 20; ++round) {
        CIxoMidiJack jack;
        ASSERT_TRUE(jack.OpenClient(EditorTestClientName().c_str(), &sink));
        ASSERT_TRUE(jack.OpenOutput(IndexOf(jack.Destinations(), name + " - in")));
        ASSERT_TRUE(jack.OpenInput(IndexOf(jack.Sources(), name + " - out")));
        // A few setup changes handled with both ports open.
        const uint64_t passes = jack.ReconnectPasses();
        ASSERT_TRUE(Eventually([&] { return jack.ReconnectPasses() >= passes + 3; }));
        jack.CloseClient();
    }
    stop = true;
    churn.join();
    EXPECT_EQ(sink.reports, std::vector<std::string>{});
}

} // namespace
