#pragma once
// Records the bus messages of the kinds a test asks for, as every window gets them.
#include "CWindowManager.h"
#include "SGlobal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class BusLog : public CWindowManagerListener {
public:
    explicit BusLog(std::vector<int32_t> kinds) : m_kinds(std::move(kinds)) {
        g_sGlobal.m_pWindowManager->AddWindow(nullptr, this,
                                              SetWindowId(990, 0, 0, 0, WINKIND_NULL, 0));
    }
    ~BusLog() override { g_sGlobal.m_pWindowManager->DeleteWindow(this); }
    void OnMessageReceived(CWindowManager*, tagWindowMessage m, CWindowManagerListener*) override {
        if (std::find(m_kinds.begin(), m_kinds.end(), m.m_iId) == m_kinds.end())
            return;
        ids.push_back(m.m_iId);
        firsts.push_back(m.m_iP1);
    }
    int Count(int32_t id) const { return int(std::count(ids.begin(), ids.end(), id)); }
    void Clear() {
        ids.clear();
        firsts.clear();
    }

    std::vector<int32_t> ids;    ///< in the order delivered
    std::vector<int32_t> firsts; ///< their first parameters

private:
    std::vector<int32_t> m_kinds;
};
