#pragma once
// Hears the bus as a window does: every message, or only the kinds asked for, with its sender,
// in the order delivered.
#include "CWindowManager.h"
#include "SGlobal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class BusRecorder : public CWindowManagerListener {
public:
    struct Heard {
        tagWindowMessage message;
        CWindowManagerListener* sender;
    };

    /// Listens once Listen is called.
    BusRecorder() = default;
    /// Listens on the application's bus for the messages of kinds, until it goes.
    explicit BusRecorder(std::vector<int32_t> kinds) : m_kinds(std::move(kinds)) {
        Listen(g_sGlobal.m_pWindowManager);
    }
    ~BusRecorder() override { Stop(); }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    /// Registers under id; by default a number no window takes.
    bool Listen(CWindowManager* bus, tagWindowId id = SetWindowId(999, 0, 0, 0, WINKIND_OTHER, 0)) {
        Stop();
        m_pBus = bus;
        return bus->AddWindow(nullptr, this, id);
    }
    void Stop() {
        if (m_pBus)
            m_pBus->DeleteWindow(this);
        m_pBus = nullptr;
    }

    void OnMessageReceived(CWindowManager*, tagWindowMessage message,
                           CWindowManagerListener* sender) override {
        if (m_kinds.empty() ||
            std::find(m_kinds.begin(), m_kinds.end(), message.m_iId) != m_kinds.end())
            heard.push_back({message, sender});
    }
    int Count(int32_t id) const {
        return int(std::count_if(heard.begin(), heard.end(),
                                 [id](const Heard& h) { return h.message.m_iId == id; }));
    }
    /// The ids heard, in order.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (const Heard& h : heard)
            ids.push_back(h.message.m_iId);
        return ids;
    }
    /// Their first parameters.
    std::vector<int32_t> Firsts() const {
        std::vector<int32_t> firsts;
        for (const Heard& h : heard)
            firsts.push_back(h.message.m_iP1);
        return firsts;
    }
    void Clear() { heard.clear(); }

    std::vector<Heard> heard;

private:
    std::vector<int32_t> m_kinds;
    CWindowManager* m_pBus = nullptr;
};
